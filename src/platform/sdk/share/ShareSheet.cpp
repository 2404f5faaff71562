/*
 * Plays the part of a system share sheet and photo gallery by writing files under the state
 * directory. Each public request creates a host object that survives scene changes and runs one
 * coroutine on it. Sharing and saving wait for the end of the frame, capture the picture, and
 * answer on the next frame, after which the host is destroyed. The chosen behaviour, the gallery
 * access and the file counter are shared by all requests until Reset.
 */
#include "platform/sdk/share/ShareSheet.h"

#include <ctime>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/WallClock.h"

#ifdef __EMSCRIPTEN__
#include "platform/device/WebPage.h"
#endif

namespace Orvane::ShareSheet {

namespace {
Behaviour g_behaviour = Behaviour::Share;
Gallery::Access g_access = Gallery::Access::NotDetermined;
int g_counter = 0;

struct Host : Component {};

// A host that outlives scene changes; each task destroys its host when it is done.
Host* NewHost() {
    GameObject* host = GameObject::Create("ShareSheet");
    DontDestroyOnLoad(host);
    return host->AddComponent<Host>();
}

// Local time to the second plus a running number, so two pictures taken within one second still
// get different names, ending in -1 and -2.
std::string Stamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return std::string(buf) + "-" + std::to_string(++g_counter);
}

// The frame as it is now, as a PNG at `path`; the error says why not.
bool Capture(const std::string& path, std::string& error) {
    RenderSystem* render = RenderSystem::Instance();
    if (!render) {
        error = "no renderer";
        return false;
    }
    if (!render->Screenshot(path)) {
        // Tells a renderer that draws but could not save from one that has no picture to give.
        error =
            render->Draws() ? "the screenshot could not be written" : "the headless renderer has no pixels";
        return false;
    }
    return true;
}
} // namespace

void SetBehaviour(Behaviour b) {
    g_behaviour = b;
}

std::string SharedDir() {
    return StoragePaths::StateDir() + "/shared";
}

namespace {
// Coroutines take their inputs as parameters (copied into the frame), never as lambda captures.
Task ShareTask(std::string text, std::string link, std::function<void(const Report&)> onDone,
               GameObject* host) {
    // The picture is of the frame the player pressed share on, with everything drawn.
    co_await WaitForEndOfFrame{};
    Report r;
    // Read after the wait, so a SetBehaviour call made later in the same frame still counts.
    if (g_behaviour == Behaviour::Cancel) {
        r.result = Result::Cancelled;
    } else if (g_behaviour == Behaviour::Fail) {
        r.error = "the share sheet failed";
    } else {
        std::string dir = SharedDir();
        std::string base = dir + "/embertide-" + Stamp();
        std::string error;
        if (!FileUtil::EnsureDirectory(dir, &error)) {
            r.error = "cannot create " + dir + ": " + error;
        } else if (Capture(base + ".png", r.error)) {
            // The text file holds the text and the link on a line each, or the link alone when
            // there is no text.
            std::string body = text.empty() ? link + "\n" : text + "\n" + link + "\n";
            if (FileUtil::WriteFileAtomic(base + ".txt", body, &error)) {
                r.result = Result::Done;
                r.imagePath = base + ".png";
                r.textPath = base + ".txt";
            } else {
                r.error = "cannot write " + base + ".txt: " + error;
                // The picture is already on disk here; it is removed so that a failed share does
                // not leave half a pair.
                FileUtil::RemoveFile(base + ".png");
            }
        }
    }
    switch (r.result) {
    case Result::Done:
        Log::Info("Share sheet: shared " + r.imagePath + " and " + r.textPath);
#ifdef __EMSCRIPTEN__
        WebPage::SharePicture(r.imagePath, text.empty() ? link : text + "\n" + link);
#endif
        break;
    case Result::Cancelled:
        Log::Info("Share sheet: cancelled");
        break;
    case Result::Error:
        Log::Warning("Share sheet: failed: " + r.error);
        break;
    }
    // The files are written in the frame of the request, but the caller hears of it one frame
    // later.
    co_await NextFrame{};
    if (onDone) onDone(r);
    Destroy(host);
}
} // namespace

void Show(const std::string& text, const std::string& link, std::function<void(const Report&)> onDone) {
    Host* h = NewHost();
    // The task gets its own copies of the strings, since the caller's may be gone before it
    // resumes.
    h->StartTask(ShareTask(text, link, std::move(onDone), h->GetGameObject()));
}

namespace Gallery {

Access ReadWriteAccess() {
    return g_access;
}
std::string Dir() {
    return StoragePaths::StateDir() + "/gallery";
}

namespace {
Task AccessTask(std::function<void(Access)> onAnswer, GameObject* host) {
    co_await NextFrame{};
    // The one place that grants access; it lasts until Reset.
    g_access = Access::Authorized;
    Log::Info("Gallery: read-write access granted");
    if (onAnswer) onAnswer(g_access);
    Destroy(host);
}

Task SaveTask(std::function<void(bool, const std::string&)> done, GameObject* host) {
    co_await WaitForEndOfFrame{};
    std::string error;
    // Checked at the end of the current frame, while AccessTask grants on the next one. A save
    // requested in the same frame as the access therefore reports "no gallery access"; wait for
    // that answer first.
    bool ok = g_access == Access::Authorized;
    if (!ok) error = "no gallery access";
    std::string path = Dir() + "/embertide-" + Stamp() + ".png";
    // The capture runs only once the directory exists, and whichever step fails leaves its reason
    // in `error`.
    if (ok) ok = FileUtil::EnsureDirectory(Dir(), &error) && Capture(path, error);
    if (ok) Log::Info("Gallery: saved " + path);
    co_await NextFrame{};
    if (done) done(ok, error);
    Destroy(host);
}
} // namespace

void RequestReadWriteAccess(std::function<void(Access)> onAnswer) {
    Host* h = NewHost();
    h->StartTask(AccessTask(std::move(onAnswer), h->GetGameObject()));
}

void SaveScreenshot(std::function<void(bool, const std::string&)> done) {
    Host* h = NewHost();
    h->StartTask(SaveTask(std::move(done), h->GetGameObject()));
}

} // namespace Gallery

// Clears the state in memory only; pictures and texts already written stay, and the running number
// starts again at 1.
void Reset() {
    g_behaviour = Behaviour::Share;
    g_access = Gallery::Access::NotDetermined;
    g_counter = 0;
}

} // namespace Orvane::ShareSheet
