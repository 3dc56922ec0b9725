#include "game/ui/CameraManager.h"

#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/ui/CameraFollower.h"

void CameraManager::Awake() { instance = this; }

void CameraManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraManager::Deserialize(const quill::ContentReader& r) {
    r.GetObjectRef("main", [this](quill::GameObject* go) { main = go ? go->GetComponent<quill::Camera>() : nullptr; });
    r.GetObjectRef("uiCam", [this](quill::GameObject* go) { uiCam = go ? go->GetComponent<quill::Camera>() : nullptr; });
    r.GetObjectRef("cine", [this](quill::GameObject* go) { cine = go ? go->GetComponent<CameraFollower>() : nullptr; });
    cameraCenter = r.GetVector3("cameraCenter", cameraCenter);
    Distance = r.GetFloat("Distance", Distance);
}

void CameraManager::SetCineTarget(quill::Transform* target) {
    if (cine) cine->SetTarget(target);
}

void CameraManager::SetCineEnabled(bool on) {
    if (cine) cine->SetEnabled(on);
}

bool CameraManager::CineEnabled() const { return cine && cine->enabled(); }

quill::Transform* CameraManager::CineTarget() const { return cine ? cine->theTarget.Get() : nullptr; }
