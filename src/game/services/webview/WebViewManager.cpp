#include "game/services/webview/WebViewManager.h"

#include "game/core/WebPages.h"
#include "game/core/boot/GameEntry.h"
#include "game/playerdata/BaseURL.h"
#include "game/playerdata/RequestManager.h"
#include "game/services/GLog.h"
#include "game/services/LumoSDK.h"
#include "game/services/NativeSample.h"

#include "device/webview/WebViewService.h"

#include "framework/ConfigComponent.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(WebViewObject, "WebViewObject", [](FieldList<WebViewObject>&) {});

namespace {

constexpr std::string_view kClose = "close";
constexpr std::string_view kToast = "toast";
constexpr std::string_view kEventRecord = "event_record";
constexpr std::string_view kGetUserInfo = "getUserInfo";
constexpr std::string_view kGetRedeemInfo = "getRedeemInfo";

std::string WithoutDots(std::string text) {
    std::erase(text, '.');
    return text;
}

} // namespace

WebView* WebViewManager::TrackedView() const {
    WebViewObject* object = webView.TryGet();
    return object ? object->view.get() : nullptr;
}

void WebViewManager::OpenWebView(const std::string& url) {
    // No address, no page: nothing is made that would stay for the rest of the run.
    if (url.empty()) return;
    // One page at a time: a page still open is closed as its own close would, not left behind.
    if (webView.TryGet()) Close(webView);
    Node& node = World::Instance().Persistent().CreateRoot("WebView");
    auto& object = node.AddComponent<WebViewObject>();
    object.view = WebViewService::Instance().Create();
    const Ref<WebViewObject> ref(object);
    webView = ref;
    WebView& view = *object.view;
#ifndef NDEBUG
    view.SetContentDebugging(true);
#else
    view.SetContentDebugging(false);
#endif
    view.SetLoadingSpinner(true, std::string(kLoadingText));
    // Each page's handlers act on their own page, whichever is tracked by then.
    view.SetHandlers([ref](const WebViewMessage& message) {
            if (HasInstance()) Instance().OnMessage(ref, message);
        },
        [ref](int code, const std::string& message) {
            if (HasInstance()) Instance().OnError(ref, code, message);
        },
        [] { return true; });
    const Vec2 screen = Device::ScreenSize();
    view.SetFrame({0.f, 0.f, screen.x, screen.y});
    view.SetToolbarShown(false);
    view.Load(url);
    view.Show(kShowSeconds);
    view.SetBackKeyHandler([ref] {
        if (HasInstance()) Instance().Close(ref);
    });
}

void WebViewManager::hideWebView() {
    if (webView.TryGet()) Close(webView);
}

void WebViewManager::Close(const Ref<WebViewObject>& view) {
    if (auto close = std::exchange(onCloseWebView, nullptr)) close();
    WebViewObject* object = view.TryGet();
    if (!object || !object->view) return;
    object->view->SetBackKeyHandler(nullptr);
    const Ref<Node> node(object->GetNode());
    object->view->Hide(kShowSeconds, [node] {
        if (Node* n = node.TryGet()) n->Destroy();
    });
}

void WebViewManager::OnError(const Ref<WebViewObject>& view, int code, const std::string& message) {
    // The same close as the page's own, so the close callback runs and the back key comes back.
    Close(view);
    Log::Warning("web page failed to load ({}): {}", code, message);
    NativeSample::Instance().showNativeToast(message);
}

void WebViewManager::OnMessage(const Ref<WebViewObject>& view, const WebViewMessage& message) {
    auto lacking = [&] { Log::Warning("web page message {} lacks its argument; dropped", message.path); };
    if (message.path == kClose) {
        Close(view);
    } else if (message.path == kToast) {
        const std::string* text = message.Arg("text");
        if (!text) return lacking();
        NativeSample::Instance().showNativeToast(*text);
        Log::Info("web page toast: {}", *text);
    } else if (message.path == kEventRecord) {
        const std::string* path = message.Arg("path");
        const std::string* dic = message.Arg("dic");
        if (!path || !dic || path->empty()) return lacking();
        const auto map = DeserializeStringToDictionary(*dic);
        if (!map) return lacking();
        AnalyticsParams params;
        for (const auto& [key, value] : *map) params.Set(key, value);
        GLog::h5_record(*path, std::move(params));
    } else if (message.path == kGetUserInfo || message.path == kGetRedeemInfo) {
        const std::string* callbackId = message.Arg("callbackId");
        if (!callbackId || !IsScriptIdentifier(*callbackId)) return lacking();
        AnswerIdentity(view, message.path, *callbackId);
    }
}

void WebViewManager::AnswerIdentity(const Ref<WebViewObject>& view, const std::string& path, const std::string& callbackId) {
    WebViewObject* object = view.TryGet();
    if (!object || !object->view) return;
    if (!OnTrustedDomain(object->view->Url(), TrustedDomain())) {
        Log::Warning("web page message {} from a page off the trusted domain; no answer", path);
        return;
    }
    object->view->RunScript(callbackId + "(" + IdentityReply() + ");", [](const std::string& code, const std::string& data) {
        Log::Info("web page script done: {} {}", code, data);
    });
}

std::string WebViewManager::IdentityReply() {
    nlohmann::ordered_json reply;
    reply["baseUrl"] = BaseURL::URL();
    reply["auth_token"] = "auth_token=" + RequestManager::GetToken();
    reply["uid"] = LumoSDK::GetDistinctId();
    reply["version"] = WithoutDots(Device::Version());
    return reply.dump();
}

std::string WebViewManager::TrustedDomain() {
    const std::string configured = GameEntry::Config().GetString(kTrustedDomainKey, "");
    return configured.empty() ? OriginOf(WebPages::Site()) : configured;
}

} // namespace brindle
