// The results the framework's components raise through the event component. Each carries what
// the request named (asset, table, scene, form, address) and the requester's user data.
#pragma once
#include "framework/GameEventArgs.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brindle {

// A forward declaration is enough, as a shared_ptr member may name an incomplete type.
class UIForm;

namespace FrameworkEventId {
// Each id must belong to one argument type. The event component picks handlers by id alone and
// then casts the arguments to the handler's type without a check, so two types sharing a number
// would be read as each other.
constexpr int LoadConfigSuccess = 1;
constexpr int LoadConfigFailure = 2;
constexpr int LoadDictionarySuccess = 3;
constexpr int LoadDictionaryFailure = 4;
constexpr int LoadDataTableSuccess = 5;
constexpr int LoadDataTableFailure = 6;
constexpr int LoadSceneSuccess = 7;
constexpr int LoadSceneFailure = 8;
constexpr int LoadSceneUpdate = 9;
constexpr int UnloadSceneSuccess = 10;
constexpr int UnloadSceneFailure = 11;
constexpr int OpenUIFormSuccess = 12;
constexpr int OpenUIFormFailure = 13;
constexpr int CloseUIFormComplete = 14;
constexpr int WebRequestSuccess = 15;
constexpr int WebRequestFailure = 16;
constexpr int PlaySoundSuccess = 17;
constexpr int PlaySoundFailure = 18;
} // namespace FrameworkEventId

// A load of a named text or table asset (configuration, dictionary, data table) that went well.
template <int kId>
struct AssetLoadSuccessArgs : EventArgsOf<kId> {
    std::string name;        // the table name for a data table, else the asset name
    std::string assetName;
    UserData userData;
    // Resets the fields so that an object taken from the pool again does not carry an earlier
    // load's names or user data. A field added to an argument type needs its reset in Clear too.
    void Clear() override { name.clear(); assetName.clear(); userData.reset(); }
};

// The id is a template parameter, so the aliases below are distinct types although their fields
// are the same. A handler written for a configuration failure therefore cannot be subscribed by
// mistake as one for a dictionary failure.
template <int kId>
struct AssetLoadFailureArgs : EventArgsOf<kId> {
    // Follows the same rule as in the success type: for a data table this is the table's name,
    // while a configuration load puts the asset name in both fields.
    std::string name;
    std::string assetName;
    // Either the loader's message or the parser's, depending on which step failed; a handler
    // cannot tell the two apart by type.
    std::string errorMessage;
    UserData userData;
    void Clear() override { name.clear(); assetName.clear(); errorMessage.clear(); userData.reset(); }
};

using LoadConfigSuccessEventArgs = AssetLoadSuccessArgs<FrameworkEventId::LoadConfigSuccess>;
using LoadConfigFailureEventArgs = AssetLoadFailureArgs<FrameworkEventId::LoadConfigFailure>;
using LoadDictionarySuccessEventArgs = AssetLoadSuccessArgs<FrameworkEventId::LoadDictionarySuccess>;
using LoadDictionaryFailureEventArgs = AssetLoadFailureArgs<FrameworkEventId::LoadDictionaryFailure>;
using LoadDataTableSuccessEventArgs = AssetLoadSuccessArgs<FrameworkEventId::LoadDataTableSuccess>;
using LoadDataTableFailureEventArgs = AssetLoadFailureArgs<FrameworkEventId::LoadDataTableFailure>;

struct LoadSceneSuccessEventArgs : EventArgsOf<FrameworkEventId::LoadSceneSuccess> {
    std::string sceneName;
    UserData userData;
    void Clear() override { sceneName.clear(); userData.reset(); }
};
struct LoadSceneFailureEventArgs : EventArgsOf<FrameworkEventId::LoadSceneFailure> {
    std::string sceneName;
    std::string errorMessage;
    UserData userData;
    void Clear() override { sceneName.clear(); errorMessage.clear(); userData.reset(); }
};
// Has its own id, so a handler that wants only the end of a load need not see progress reports.
struct LoadSceneUpdateEventArgs : EventArgsOf<FrameworkEventId::LoadSceneUpdate> {
    std::string sceneName;
    float progress = 0.f;
    UserData userData;
    // Numbers need an explicit reset just as strings do, or a reused object would start with the
    // last progress reported.
    void Clear() override { sceneName.clear(); progress = 0.f; userData.reset(); }
};
struct UnloadSceneSuccessEventArgs : EventArgsOf<FrameworkEventId::UnloadSceneSuccess> {
    std::string sceneName;
    UserData userData;
    void Clear() override { sceneName.clear(); userData.reset(); }
};
// Carries no error text, unlike a failed load; the scene name and the user data are all a handler
// gets.
struct UnloadSceneFailureEventArgs : EventArgsOf<FrameworkEventId::UnloadSceneFailure> {
    std::string sceneName;
    UserData userData;
    void Clear() override { sceneName.clear(); userData.reset(); }
};

struct OpenUIFormSuccessEventArgs : EventArgsOf<FrameworkEventId::OpenUIFormSuccess> {
    // Shares ownership, so the form stays alive while the event waits in the queue, even if its
    // other owners let go meanwhile.
    std::shared_ptr<UIForm> form;
    UserData userData;
    // Dropping the share here matters: otherwise an idle event object would keep a form alive.
    void Clear() override { form.reset(); userData.reset(); }
};
// There is no form to hand over, so the request is described by its serial id, asset and group
// instead.
struct OpenUIFormFailureEventArgs : EventArgsOf<FrameworkEventId::OpenUIFormFailure> {
    int serialId = 0;
    std::string assetName;
    std::string groupName;
    std::string errorMessage;
    UserData userData;
    void Clear() override { serialId = 0; assetName.clear(); groupName.clear(); errorMessage.clear(); userData.reset(); }
};
// Names the form by value and holds no pointer to it, so handling this event does not prolong the
// form's life.
struct CloseUIFormCompleteEventArgs : EventArgsOf<FrameworkEventId::CloseUIFormComplete> {
    int serialId = 0;
    std::string assetName;
    std::string groupName;
    UserData userData;
    void Clear() override { serialId = 0; assetName.clear(); groupName.clear(); userData.reset(); }
};

struct WebRequestSuccessEventArgs : EventArgsOf<FrameworkEventId::WebRequestSuccess> {
    // Tells apart two requests for the same uri, which the other fields could not.
    int serialId = 0;
    std::string uri;
    // The answer's body. A std::string may hold zero bytes, so its length must come from size(),
    // not from a search for a terminator.
    std::string bytes;
    UserData userData;
    void Clear() override { serialId = 0; uri.clear(); bytes.clear(); userData.reset(); }
};
// Has the same identifying fields as the success type, with errorMessage where the body would be,
// so one requester can match either outcome to its request.
struct WebRequestFailureEventArgs : EventArgsOf<FrameworkEventId::WebRequestFailure> {
    int serialId = 0;
    std::string uri;
    std::string errorMessage;
    UserData userData;
    void Clear() override { serialId = 0; uri.clear(); errorMessage.clear(); userData.reset(); }
};

struct PlaySoundSuccessEventArgs : EventArgsOf<FrameworkEventId::PlaySoundSuccess> {
    int serialId = 0;
    std::string assetName;
    UserData userData;
    void Clear() override { serialId = 0; assetName.clear(); userData.reset(); }
};
// Adds the group name and the error text to what the success type carries.
struct PlaySoundFailureEventArgs : EventArgsOf<FrameworkEventId::PlaySoundFailure> {
    int serialId = 0;
    std::string assetName;
    std::string groupName;
    std::string errorMessage;
    UserData userData;
    void Clear() override { serialId = 0; assetName.clear(); groupName.clear(); errorMessage.clear(); userData.reset(); }
};

} // namespace brindle
