// The album book turning its pages without end: the shipped photo book template with eight
// set pages of the album page template (cards and backdrops, no photos), turned by its automatic
// turner forwards to the last page and back, so every frame curls a page through its rotated
// clip with the shadows on. Templates and pictures come from the built content package.
#include "FrameRun.h"

#include "game/makeover/albums/PageBook.h"

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"

namespace brindle::bench {

namespace {

using PhotoBook::AutoFlip;
using PhotoBook::FlipMode;
using PhotoBook::PageBook;
using PhotoBook::Paper;

constexpr int kPages = 8;
constexpr float kPause = 0.1f;

// Turns the book the other way each time the turner reaches an end.
class BookTicker : public Component {
public:
    std::string_view TypeName() const override { return "BookTicker"; }
    Ref<AutoFlip> flip;
    int turns = 0;

protected:
    void Update() override {
        AutoFlip* f = flip.TryGet();
        if (!f || f->flippingStarted) return;
        f->Mode = f->Mode == FlipMode::RightToLeft ? FlipMode::LeftToRight : FlipMode::RightToLeft;
        f->SetEnabled(true);
        f->StartFlipping();
        ++turns;
    }
};

struct BookScene {
    Node* canvas = nullptr;
    Ref<BookTicker> ticker;

    bool Build() {
        const char* book = "makeover/albums/PhotoBook";
        if (!Assets::Instance().Exists(std::string("templates/") + book + ".xml")) {
            Log::Error("album book: the book is not in the content package {} (build the content first)", Assets::Instance().PackageRoot());
            return false;
        }
        const std::string font = "Fonts/Nunito_800ExtraBold.ttf";
        if (!Font::Default() && Assets::Instance().Exists(font)) Font::SetDefault(Font::Load(Assets::Instance().Resolve(font)));
        auto bookTemplate = TemplateLibrary::Instance().Load(book);
        auto front = TemplateLibrary::Instance().Load("makeover/albums/AlbumPage");
        auto back = TemplateLibrary::Instance().Load("makeover/albums/AlbumPageBack");
        if (!bookTemplate || !front || !back) return false;
        canvas = &World::Instance().Launcher().CreateRoot("BookBenchCanvas");
        canvas->AddComponent<Canvas>().SetScaleFactor(float(Screen::Width()) / 750.f);
        Node& node = bookTemplate->Instantiate(canvas);
        node.SetAnchoredPosition({-330.f, 0.f});
        PageBook* pages = node.GetComponent<PageBook>();
        AutoFlip* flip = node.GetComponent<AutoFlip>();
        if (!pages || !flip) return false;
        for (int i = 0; i < kPages; ++i) {
            Node& f = front->Instantiate(&node);
            Node& b = back->Instantiate(&node);
            pages->papers.push_back(Paper{Ref<Node>(f), Ref<Node>(b)});
        }
        pages->EndFlippingPaper = kPages - 2;
        pages->Init();
        flip->ControledBook = Ref<PageBook>(*pages);
        flip->TimeBetweenPages = kPause;
        flip->PageFlipTime = AutoFlip::kRunFlipSeconds;
        flip->Mode = FlipMode::LeftToRight;   // the ticker turns it round at once
        auto& tick = canvas->AddComponent<BookTicker>();
        tick.flip = Ref<AutoFlip>(*flip);
        ticker = Ref<BookTicker>(tick);
        return true;
    }

    void Teardown() {
        if (BookTicker* t = ticker.TryGet()) Log::Info("album book: {} runs of turns", t->turns);
        if (canvas) canvas->Destroy();
        canvas = nullptr;
    }
};

FrameStats RunBook() {
    BookScene scene;
    return RunFrameCase("album-book", [&] { return scene.Build(); }, [&] { scene.Teardown(); });
}

const RegisterFrameCase kBook{"album-book", &RunBook, 2};

} // namespace

} // namespace brindle::bench
