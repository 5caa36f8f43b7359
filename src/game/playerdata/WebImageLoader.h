// The components that show a picture of the queue-driven web image cache: the abstract loader,
// the common loader on a raw image (an address without "://" is a picture of the built-in
// resources) and the base of loaders that take the raw image of their own node.
#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <string>

namespace brindle {

class RawImage;

class WebImageLoader : public Component {
public:
    virtual std::string Tag() const { return "WebImageLoader"; }
    virtual void LoadTexture(const std::string& url) {}
    // Detaches from the old address, takes the new one and shows the default texture when no
    // texture could be shown at once.
    virtual void Load(const std::string& url);
    virtual void SetDefaultTexture() {}
    virtual void SetTexture(const TexturePtr& texture) {}

    const std::string& Url() const { return m_url; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

    std::string m_url;
};

class CommonImageLoader : public WebImageLoader {
public:
    static inline std::string WebUrlProof = "://";

    Ref<RawImage> Image;
    TexturePtr DefaultTexture;

    std::string Tag() const override { return "CommonImageLoader"; }
    void Load(const std::string& url) override;
    void SetDefaultTexture() override;
    void SetTexture(const TexturePtr& texture) override;
};

class UIWebImageLoader : public WebImageLoader {
public:
    void SetTexture(const TexturePtr& texture) override;
    void Cleanup() { m_image = {}; }

protected:
    void OnCreate() override;

    Ref<RawImage> m_image;
};

} // namespace brindle
