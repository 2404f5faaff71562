/*
 * Resets the user info and converts it to and from the JSON object nested in the game record.
 */
#include "save/LocalUserInfoData.h"

namespace Orvane {

void LocalUserInfoData::DefaultData() {
    AuthProvider = Provider::NONE;
    UserAge = 0;
    UUID = "";
}

const std::vector<SerializableVersionAttribute>& LocalUserInfoData::SerializableVersions() {
    static const std::vector<SerializableVersionAttribute> none;
    return none;
}

SaveJson::Json LocalUserInfoData::ToJson() const {
    SaveJson::Json j = SaveJson::Json::object();
    j["AuthProvider"] = static_cast<int32_t>(AuthProvider);
    j["UserAge"] = UserAge;
    j["UUID"] = UUID;
    return j;
}

LocalUserInfoData LocalUserInfoData::FromJson(const SaveJson::Json& obj) {
    LocalUserInfoData d;
    if (!obj.is_object()) return d;
    int32_t provider = 0;
    // The enum is stored as its number and read through an int32_t. The cast does not check the
    // range, so a number without a named Provider is kept and written back unchanged.
    if (SaveJson::ReadInt(obj, "AuthProvider", provider)) d.AuthProvider = static_cast<Provider>(provider);
    SaveJson::ReadCount(obj, "UserAge", d.UserAge);
    SaveJson::ReadString(obj, "UUID", d.UUID);
    return d;
}

} // namespace Orvane
