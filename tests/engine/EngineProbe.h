#pragma once
// A component that writes every lifecycle call into a shared journal as "label.Call", so a
// test can read back exactly what the engine called and in which order.
#include <string>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace quill::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class EngineProbe : public Component {
public:
    std::string label;
    bool logUpdates = false;  // Update/LateUpdate lines, off where they would drown the rest
    std::string findInAwake;  // an object Awake looks up, to show the whole scene exists by then
    bool foundInAwake = false;

    const char* TypeName() const override { return "EngineProbe"; }
    void Deserialize(const ContentReader& r) override {
        label = r.GetString("label", label);
        logUpdates = r.GetBool("logUpdates", logUpdates);
        findInAwake = r.GetString("findInAwake");
    }

protected:
    void Awake() override {
        Note("Awake");
        if (!findInAwake.empty()) foundInAwake = GameObject::Find(findInAwake) != nullptr;
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Journal().push_back((label.empty() ? name() : label) + "." + what); }
};

/// The common fixture plus the engine's content types and the probe.
class EngineCase : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEngineTypes();
        TypeRegistry::Instance().RegisterComponent<EngineProbe>("EngineProbe");
        Journal().clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Journal().clear();
    }
};

}  // namespace quill::test
