// JSON numbers too large for a double (1e400, a 400-digit integer) make the whole text
// unreadable to the parser. Readers that mend values one by one replace them by null first, so
// one bad number costs only the member that holds it.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct OverflowingNumber {
    std::string member;  // the key of the top-level object member that holds it ("" outside one)
    std::string token;   // the number as written
};

// Replaces each number in text (outside strings) that does not fit a double by `null`; returns
// them in order. Text that is not JSON is left as it is, apart from such replacements.
std::vector<OverflowingNumber> NullOverflowingNumbers(std::string& text);

}  // namespace engine
