#pragma once
// The intentions one kind of enemy chooses from, each drawn in proportion to its weight.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

class Intention;

class IntentionPool : public quill::Asset {
public:
    IntentionPool();
    ~IntentionPool() override;
    int id = 0;
    std::string description = "一个标准AI的意图池";
    std::vector<Intention*> pool;  // entries may be empty where content failed

    const char* TypeName() const override { return "IntentionPool"; }
    bool Deserialize(const quill::ContentReader& r) override;

private:
    std::vector<std::unique_ptr<Intention>> owned_;  // intentions written inline
};
