/*
 * Declares the user info record and the sign-in provider it names, both saved as part of
 * LocalGameData.
 */
#pragma once
// The user info carried inside the game record.
#include <cstdint>
#include <string>
#include <vector>

#include "save/SaveJson.h"
#include "save/SerializableVersionAttribute.h"

namespace Orvane {

// These numbers are what ToJson writes, so existing ones must keep their meaning; give a new
// provider an unused number.
enum class Provider : int32_t {
    NONE = 0,
    PlayGame = 1,
    GameCenter = 2,
    SocialNetwork = 3,
    Google = 4,
    Apple = 5,
    Guest = 6,
};

class LocalUserInfoData {
public:
    Provider AuthProvider = Provider::NONE;
    int32_t UserAge = 0;
    std::string UUID;

    void DefaultData();

    static const std::vector<SerializableVersionAttribute>& SerializableVersions();

    SaveJson::Json ToJson() const;
    static LocalUserInfoData FromJson(const SaveJson::Json& obj);

    bool operator==(const LocalUserInfoData&) const = default;
};

} // namespace Orvane
