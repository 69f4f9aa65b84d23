// Feeds arbitrary bytes to the object template loader: it must fail with a ContentError or load,
// then instantiate and dump, and never crash.
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TemplateDumper.h"
#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineComponents.h"
#include "engine/modules/EngineReset.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace engine;

// One field of every kind the visitor knows.
struct FuzzComponent : Component {
    // The plain bool, int and float get explicit defaults, so dumping a field the input left out
    // does not read an indeterminate value.
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    Color c;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<glm::vec2> points;
    std::vector<std::string> names;
    Ref<GameObject> object;
    std::vector<Ref<GameObject>> objects;
    Ref<FuzzComponent> other;
    std::vector<Ref<FuzzComponent>> others;
    std::shared_ptr<const ObjectTemplate> prefab;
    // A member without a line here is never shown to the visitor, so covering a new kind of field
    // takes both a member and a call.
    void VisitFields(FieldVisitor& v) override {
        v.Field("b", b);
        v.Field("i", i);
        v.Field("f", f);
        v.Field("s", s);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("c", c);
        v.Field("ints", ints);
        v.Field("floats", floats);
        v.Field("points", points);
        v.Field("names", names);
        v.Field("object", object);
        v.Field("objects", objects);
        v.Field("other", other);
        v.Field("others", others);
        v.Field("prefab", prefab);
    }
};

}  // namespace

// Takes one input through parse, instantiate and dump, then resets the engine. ContentError is the
// only accepted refusal: any other exception type leaves the function uncaught and ends the run as
// a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A function-local static is initialised on the first call only, so registration happens once
    // per process and has to outlast the reset that ends each input.
    static const bool ready = [] {
        Debug::SetEcho(false);
        RegisterEngineComponents();  // every engine type, as the game boots
        ComponentRegistry::Register<FuzzComponent>("Fuzz");
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto t = ObjectTemplate::Parse(text, "fuzz.json");
        GameObject* go = Instantiate(t);
        (void)TemplateDumper::Dump(*go);
    } catch (const ContentError&) {
    }
    // Also reached after a refusal, since the catch falls through, so objects made before a late
    // throw do not carry over into the next input.
    ResetEngine();
    return 0;
}
