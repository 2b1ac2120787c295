// The edit-time beam column as a data tool (`kickback --rebuild-beams LEVEL`): builds a level
// template headless, casts every active platform's downward ray with the game's physics and
// writes what the platform's column step would make (the beam copies under BeamsContainer and
// the Stand's position) back into the template's JSON. Nothing else in the document changes;
// its key order and indentation are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kickback {

class BeamRebuilder {
public:
    struct Result {
        std::vector<std::string> changed;  // one line per platform whose column or stand moved
        std::vector<std::string> notes;    // platforms left as they are, and why
        std::vector<std::string> errors;   // one line per problem; the file is untouched if any
        bool ok() const { return errors.empty(); }
    };

    // `level`: a data path ("levels/test/Jump") or the path of a .json file inside the data
    // root; anything outside the root is refused. Needs an Engine, the game's types
    // registered and the data layer started on the root (engine::InitData). The template is
    // read as the data layer compiles it, once per process.
    static Result Run(std::string_view level);
};

// Runs the tool and prints its result: the changed lines on stdout, notes and errors on
// stderr. Returns the exit status (kExitOk, or kExitDataError on any error).
int RunBeamRebuild(std::string_view level);

}  // namespace kickback
