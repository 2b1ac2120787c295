/*
 * Loads templates by path and caches both success and failure, so a path is read once until Reset.
 * Entry finds or creates the record for a normalised path, and Compile takes it through
 * CompileOnce, whose state decides between the cached result, a loop error and a fresh parse and
 * compile. stack_ holds the entries being compiled at the moment, outermost first. Gaps in
 * required values are held back for templates that others instance and reported for the rest.
 */
#include <cassert>

#include "engine/data/DataPaths.h"
#include "engine/data/internal/CompiledTemplate.h"

namespace engine {
namespace {
constexpr std::string_view kScenesDir = "scenes/";
}

TemplateLibrary& TemplateLibrary::Get() {
    static TemplateLibrary library;
    return library;
}

TemplateEntry* TemplateLibrary::Entry(std::string_view rawPath) {
    std::string path = DataPaths::Normalize(rawPath);
    auto it = entries_.find(path);
    if (it != entries_.end()) return it->second.get();
    auto entry = std::make_unique<TemplateEntry>();
    entry->path = path;
    entry->forest = path.starts_with(kScenesDir);
    // Taken before the move empties the unique_ptr. The entry lives on the heap, so this pointer
    // holds while the map grows, until Reset.
    TemplateEntry* raw = entry.get();
    entries_.emplace(path, std::move(entry));
    return raw;
}

const CompiledTemplate* TemplateLibrary::Compile(TemplateEntry* entry, DecodeContext* referrer) {
    const CompiledTemplate* t = CompileOnce(entry, referrer);
    // Only a load from code sees the final values: an instancing template may still set them.
    if (referrer) entry->instanced = true;
    if (t && !referrer && !deferGaps_) ReportGaps(*t);
    return t;
}

// Skips templates loaded through a referrer, because the instancing template may fill their gaps.
void TemplateLibrary::ReportGapsOfRoots() {
    for (const auto& [path, entry] : entries_)
        if (entry->compiled && !entry->instanced) ReportGaps(*entry->compiled);
}

void TemplateLibrary::ReportGaps(const CompiledTemplate& t) {
    if (t.gapsReported) return;
    t.gapsReported = true;
    // Two templates can carry the same gap, so the file and pointer together let it through once.
    for (const RequiredGap& gap : t.gaps)
        if (reportedGaps_.insert(gap.file + gap.pointer).second)
            ReportDataError(DataError::RequiredMissing(gap.file, gap.pointer));
}

const CompiledTemplate* TemplateLibrary::CompileOnce(TemplateEntry* entry, DecodeContext* referrer) {
    switch (entry->state) {
        case TemplateEntry::State::Ready:
            return entry->compiled.get();
        case TemplateEntry::State::Failed:
            return nullptr;
        case TemplateEntry::State::Compiling: {
            // A template that contains itself, directly or through others: every template on
            // the loop fails (whichever was loaded first), reported once here.
            std::string loop;
            bool on = false;
            // With a, b, c on the stack and b requested again, a is passed over and the text reads
            // "b -> c -> b".
            for (TemplateEntry* e : stack_) {
                on = on || e == entry;
                if (!on) continue;
                e->inCycle = true;
                loop += e->path + " -> ";
            }
            loop += entry->path;
            if (referrer)
                referrer->ErrorText("a template that does not contain itself",
                                    Json(entry->path).dump() + " (" + loop + ")");
            return nullptr;
        }
        case TemplateEntry::State::Unloaded:
            break;
    }
    std::string file = DataPaths::DisplayJson(entry->path);
    JsonParseResult parsed = ParseJsonFile(DataPaths::ResolveJson(entry->path).string());
    if (parsed.status == JsonParseResult::Status::Missing) {
        entry->state = TemplateEntry::State::Failed;
        if (!referrer) ReportDataError({file, "", "an existing file", "none"});
        return nullptr;
    }
    if (!ReportJsonProblems(file, parsed)) {
        entry->state = TemplateEntry::State::Failed;
        return nullptr;
    }
    entry->state = TemplateEntry::State::Compiling;
    stack_.push_back(entry);
    std::unique_ptr<CompiledTemplate> compiled = CompileTemplate(*entry, parsed.value);
    stack_.pop_back();
    // A loop is found deeper in the stack, so an outer entry learns of it here and fails even if
    // its own compile gave a result.
    if (entry->inCycle || !compiled) {
        entry->state = TemplateEntry::State::Failed;
        return nullptr;
    }
    entry->compiled = std::move(compiled);
    entry->state = TemplateEntry::State::Ready;
    return entry->compiled.get();
}

void TemplateLibrary::Reset() {
    // stack_ holds raw pointers into entries_, which clearing would leave dangling.
    assert(stack_.empty() && "the data root changed while a template was compiling");
    entries_.clear();
    reportedGaps_.clear();
}

void ResetTemplateCache() { TemplateLibrary::Get().Reset(); }

}  // namespace engine
