/*
 * Turns a JSON list of timed pointer events into a timeline and feeds it to Input as frames go by.
 * The file loader reads the text and hands it to the text loader, which checks the entries and
 * sorts those it keeps; code can also add single steps. They all share steps_ and next_: steps
 * before next_ have been played, those from it on wait in frame order, and loading or adding
 * changes only the waiting part.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

bool ScriptedInput::LoadFile(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot open the script file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, errors);
}

bool ScriptedInput::LoadText(std::string_view json, std::string_view sourceName, std::vector<std::string>& errors) {
    std::string src(sourceName);
    // With exceptions turned off, bad JSON comes back as a discarded value and is reported like
    // the other errors instead of thrown.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        errors.push_back(src + ": not valid JSON");
        return false;
    }
    if (!doc.is_array()) {
        errors.push_back(src + ": expected a list of steps, found " + std::string(doc.type_name()));
        return false;
    }
    // The caller's list may already hold errors, so success means that none were added here. Good
    // steps are kept even when others fail.
    size_t before = errors.size();
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& s = doc[i];
        std::string where = src + ": /" + std::to_string(i);
        if (!s.is_object() || !s.contains("frame") || !s["frame"].is_number_unsigned() || !s.contains("action") ||
            !s["action"].is_string()) {
            errors.push_back(where + ": expected {\"frame\": N, \"action\": \"down|move|up\", \"x\", \"y\"}");
            continue;
        }
        std::string action = s["action"];
        InputEvent::Type type;
        if (action == "down") type = InputEvent::Type::PointerDown;
        else if (action == "move") type = InputEvent::Type::PointerMove;
        else if (action == "up") type = InputEvent::Type::PointerUp;
        else {
            errors.push_back(where + "/action: expected down, move or up, found \"" + action + "\"");
            continue;
        }
        // A missing key falls back to null, which is not a number, so it gets the same error as a
        // wrong type.
        if (!s.value("x", nlohmann::json()).is_number() || !s.value("y", nlohmann::json()).is_number()) {
            errors.push_back(where + ": expected numbers x and y");
            continue;
        }
        steps_.push_back(MakeStep(s["frame"].get<uint64_t>(), type, {s["x"].get<float>(), s["y"].get<float>()}));
    }
    // Sorted once: inserting each step in its place is quadratic for a script out of frame order.
    // Steps of one frame keep the order they were written in.
    std::stable_sort(steps_.begin() + long(next_), steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return errors.size() == before;
}

ScriptedInput::Step ScriptedInput::MakeStep(uint64_t frame, InputEvent::Type type, Vec2 position) {
    Step step{frame, {}};
    step.event.type = type;
    step.event.position = position;
    return step;
}

void ScriptedInput::Add(uint64_t frame, InputEvent::Type type, Vec2 position) {
    Step step = MakeStep(frame, type, position);
    // The new step goes after waiting steps of the same frame: adding 5 to 3, 5, 8 places it just
    // before 8.
    auto at = std::upper_bound(steps_.begin() + long(next_), steps_.end(), frame,
                               [](uint64_t f, const Step& s) { return f < s.frame; });
    steps_.insert(at, step);
}

// Steps of skipped frames also pass the <= test, so they are queued late rather than lost.
void ScriptedInput::Poll(uint64_t frame) {
    while (next_ < steps_.size() && steps_[next_].frame <= frame) Input::Queue(steps_[next_++].event);
}

}  // namespace engine
