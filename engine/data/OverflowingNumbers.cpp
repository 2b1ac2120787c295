/*
 * Copies JSON text in one pass, writing null for each number whose double value is not finite, and
 * notes which top-level member held it. Strings are copied whole, so digits inside them are not
 * taken for numbers. The caller's text is replaced only when something was found.
 */
#include "engine/data/OverflowingNumbers.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

std::vector<OverflowingNumber> NullOverflowingNumbers(std::string& text) {
    std::vector<OverflowingNumber> found;
    std::string out;
    out.reserve(text.size());
    int depth = 0;
    bool topIsObject = false;
    std::string lastString, member;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            size_t start = i++;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, text.size());
            out.append(text, start, i - start);
            lastString = text.substr(start + 1, i - start >= 2 ? i - start - 2 : 0);
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t start = i;
            while (i < text.size() && IsNumberChar(text[i])) ++i;
            std::string token = text.substr(start, i - start);
            double value = std::strtod(token.c_str(), nullptr);
            // 1e400 becomes infinity and is replaced; 1e-400 underflows to a finite value and
            // stays as written.
            if (std::isfinite(value)) {
                out += token;
            } else {
                found.push_back({member, token});
                out += "null";
            }
            continue;
        }
        if (c == '{' || c == '[') {
            if (depth == 0) topIsObject = c == '{';
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ':' && depth == 1 && topIsObject) {
            // Only a colon at depth 1 names a member, so in {"a": {"b": 1e400}} the number is
            // reported under "a", not "b". The key keeps its escapes as written.
            member = lastString;
        }
        out += c;
        ++i;
    }
    if (!found.empty()) text = std::move(out);
    return found;
}

}  // namespace engine
