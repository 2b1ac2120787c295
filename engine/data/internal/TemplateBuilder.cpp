// Instancing a compiled template: objects in hierarchy order, components with their field
// values copied in, overrides of nested instances, then the references of this template
// (those of a nested instance were resolved when that instance was built).
#include "engine/data/DataError.h"
#include "engine/data/internal/CompiledTemplate.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Must match both the default of ObjectProps::tag and the tag a new SceneObject starts with,
// because ApplyProps skips SetTag on a plain object that carries this value.
constexpr std::string_view kDefaultTag = "Untagged";

// With `all` false, only the properties in p.given are written, defaults included: an instance
// that says "layer": 0 over a template root on layer 3 has to set it back to 0. A plain object's
// name was passed to its constructor in Build.
void ApplyProps(const ObjectProps& p, SceneObject* o, bool all) {
    // Plain objects get every property, but defaults are skipped: a new object already has them.
    uint32_t given = all ? ~0u : p.given;
    if ((given & kPropName) && !all) o->SetName(p.name);
    if ((given & kPropTag) && (!all || p.tag != kDefaultTag)) o->SetTag(p.tag);
    if ((given & kPropLayer) && (!all || p.layer != 0)) o->SetLayer(p.layer);
    if ((given & kPropActive) && (!all || !p.active)) o->SetActive(p.active);
    Transform& t = o->transform();
    if ((given & kPropPosition) && (!all || p.position != Vec3{})) t.SetLocalPosition(p.position);
    if ((given & kPropRotation) && (!all || p.rotation != Quat{})) t.SetLocalRotation(p.rotation);
    if ((given & kPropScale) && (!all || p.scale != Vec3::One())) t.SetLocalScale(p.scale);
}

void ApplyFields(const std::vector<CompiledField>& fields, void* owner) {
    for (const CompiledField& f : fields) f.field->Apply(owner, *f.value);
}

void AddComponents(const std::vector<CompiledComponent>& list, SceneObject* o) {
    if (list.empty()) return;
    o->ReserveComponents(o->components().size() + list.size());
    for (const CompiledComponent& cc : list) {
        // Attached in list order because overrides and fixups address components by their index in
        // components(); leaving one out here would shift the later ones.
        Component* c = o->AttachComponent(cc.type->CreateComponent(), cc.type->callbackMask(), cc.type->name().c_str());
        if (!cc.enabled) c->SetEnabled(false);
        ApplyFields(cc.fields, cc.type->FromComponent(c));
    }
}

void ApplyOverrides(const std::vector<CompiledOverride>& overrides, SceneObject** table) {
    for (const CompiledOverride& ov : overrides) {
        SceneObject* o = table[ov.object];
        if (ov.component < 0) {
            ApplyProps(ov.props, o, false);
            continue;
        }
        Component* c = o->components()[size_t(ov.component)].get();
        if (ov.setsEnabled) c->SetEnabled(ov.enabled);
        ApplyFields(ov.fields, ov.type->FromComponent(c));
    }
}

void RunFixups(const CompiledTemplate& t, SceneObject** table) {
    for (const CompiledFixup& f : t.fixups) {
        Component* owner = table[f.ownerObject]->components()[size_t(f.ownerComponent)].get();
        void* location = f.ownerType->FromComponent(owner);
        for (size_t i = 0; location && i < f.steps.size(); ++i) location = f.steps[i](location);
        if (!location) continue;  // an override replaced the list this reference was in
        SceneObject* target = table[f.targetObject];
        Component* component = f.targetComponent >= 0 ? target->components()[size_t(f.targetComponent)].get() : nullptr;
        // The writer runs for every instance, but a failure is reported once per fixup: `reported`
        // is mutable and stays set in the shared compiled template.
        if (f.writer(location, target, component) || f.reported) continue;
        f.reported = true;
        ReportDataError(
            {t.file, f.pointer, "a reference to a " + f.label,
             "\"" + target->name() + "\"" +
                 (component ? std::string(" (its ") + component->typeName() + ")" : " (no such component on it)")});
    }
}

}  // namespace

void CompiledTemplate::Build(SceneObject** table, std::vector<std::unique_ptr<SceneObject>>& roots) const {
    for (const CompiledNode& n : nodes) {
        std::unique_ptr<SceneObject> object;
        if (n.inner) {
            std::vector<std::unique_ptr<SceneObject>> inner;
            // The inner template counts its objects from 0, so it gets the table shifted to this
            // node: with tableIndex 5, its object 2 lands in table[7], the index the compiler
            // computed for it.
            n.inner->Build(table + n.tableIndex, inner);
            object = std::move(inner.front());
            ApplyProps(n.props, object.get(), false);
            // After the instance's own properties, so an override with an empty path, which also
            // names the instance's root, wins over them. Before AddComponents, the same order in
            // which the compiler numbered the components.
            ApplyOverrides(n.overrides, table);
        } else {
            object = std::make_unique<SceneObject>(n.props.name);
            ApplyProps(n.props, object.get(), true);
            table[n.tableIndex] = object.get();
        }
        AddComponents(n.components, object.get());
        if (n.parent >= 0)
            table[n.parent]->AddChild(std::move(object));
        else
            roots.push_back(std::move(object));
    }
    // Runs once every node is built, since a reference may point to an object that a later node
    // creates.
    RunFixups(*this, table);
}

}  // namespace engine
