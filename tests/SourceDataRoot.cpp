// The program finds its data at run time; the tests read the source tree's data/ unless a test
// points the data layer elsewhere.
#include <gtest/gtest.h>

#include "engine/data/DataPaths.h"

namespace {

class SourceDataRoot : public ::testing::Environment {
public:
    void SetUp() override { engine::DataPaths::SetRoot(KB_SOURCE_DATA_DIR); }
};

const ::testing::Environment* const kSourceDataRoot = ::testing::AddGlobalTestEnvironment(new SourceDataRoot);

}  // namespace
