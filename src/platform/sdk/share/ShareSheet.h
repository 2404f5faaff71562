#pragma once
// Our share-sheet and gallery stand-in. A share writes what a phone would hand to another app: the
// screenshot as a PNG and the text with the link beside it, under <state dir>/shared/, and logs where.
// The gallery is <state dir>/gallery/, behind a read-write access that must be asked for first.
// Results come back on a later frame, on the main thread, as a real sheet's would.
#include <functional>
#include <string>

namespace Orvane::ShareSheet {

enum class Result { Done, Cancelled, Error };

struct Report {
    Result result = Result::Error;
    std::string error;     // why it failed
    std::string imagePath; // the files written (empty on failure)
    std::string textPath;
};

// How the stand-in answers, for trying out the game's failure paths (--share-like behaviour in tests).
enum class Behaviour { Share, Cancel, Fail };
void SetBehaviour(Behaviour b);

// The folder shares go to.
std::string SharedDir();
// Captures the current frame at its end, writes it with `text` and `link`, then reports.
void Show(const std::string& text, const std::string& link, std::function<void(const Report&)> onDone);

namespace Gallery {
enum class Access { NotDetermined, Authorized, Denied };
Access ReadWriteAccess();
// Asks for read-write access; the stand-in grants it. The answer comes on a later frame.
void RequestReadWriteAccess(std::function<void(Access)> onAnswer);
std::string Dir();
// Captures the current frame at its end into the gallery; done(ok, error).
void SaveScreenshot(std::function<void(bool ok, const std::string& error)> done);
} // namespace Gallery

// Back to a fresh state (tests).
void Reset();

} // namespace Orvane::ShareSheet
