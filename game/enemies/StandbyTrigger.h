#pragma once
// The scene's trigger areas that wake sleeping enemies: one fires when the hero comes within
// its distance or when one of its sleepers is hit, wakes every sleeper of its id, and is gone.
#include <vector>

#include "engine/core/Object.h"
#include "game/foundations/Callbacks.h"
#include "game/foundations/IMsgReceiver.h"
#include "game/foundations/IMsgSender.h"

class BaseHex;
namespace quill {
class GameObject;
}

class StandbyTrigger : public IMsgReceiver, public IMsgSender {
public:
    struct Record {
        int id = 0;
        quill::Ref<BaseHex> standBase;
        int distance = 0;
        quill::Ref<quill::GameObject> effect;  // the marker, if its template exists
        int serial = 0;                        // tells records apart while the list changes
    };

    ~StandbyTrigger() override;
    std::vector<Record> list;

    void CreateTrigger(int theId, BaseHex* theStandBase, int theDistance);
    /// Turn start, with the hero's cell: fires every record the hero has come near.
    void CheckStandby(BaseHex* targetBase);
    void WhenDestroy();

private:
    void OnTriggerWhenHit(const ParamList& paramList);
    void TriggerEnemy(const Record& record);
    bool Take(int serial, Record& out);
    bool listening_ = false;
    int nextSerial_ = 0;
};
