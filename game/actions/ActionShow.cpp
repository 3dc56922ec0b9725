#include "game/actions/ActionShow.h"

#include "engine/assets/ContentReader.h"
#include "engine/assets/Resources.h"

bool ActionShow::Deserialize(const quill::ContentReader& r) {
    const int before = r.context()->problems;
    id = r.GetInt("id", id);
    Description = r.GetString("Description", Description);
    IsNoRotation = r.GetBool("IsNoRotation", IsNoRotation);
    if (r.Has("showPrefab")) showPrefab = r.GetAsset<quill::Template>("showPrefab");
    if (r.Has("Reserve1")) Reserve1 = r.GetAssetRef("Reserve1");
    if (r.Has("Reserve2")) Reserve2 = r.GetAssetRef("Reserve2");
    animatorKey = r.GetString("animatorKey", animatorKey);
    value1 = r.GetFloat("value1", value1);
    return r.context()->problems == before;
}
