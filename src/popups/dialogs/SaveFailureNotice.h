#pragma once
// Tells the player through the message box that progress is not being saved (disk full, data
// folder read-only, no permission): once per run of the game. The saves themselves keep trying.
// Until the player has closed the box, a later failure shows it again when the first one was
// swept away unseen (a scene change clears queued messages). One per game context.
namespace Orvane {

class SaveFailureNotice {
public:
    static constexpr const char* kTextKey = "SAVE_FAILED_MSG";

    SaveFailureNotice() = default;
    // Stops listening.
    ~SaveFailureNotice();
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    // The notice of this run's game context.
    static SaveFailureNotice& Current();

    // Listens to the player's file writes from now on.
    void Install();
    // A scene change cleared the message boxes.
    void BoxesCleared();
    // The player has closed the notice.
    bool Seen() const { return _seen; }

private:
    void OnFailure();

    bool _installed = false;
    bool _queued = false;
    bool _seen = false;
};

} // namespace Orvane
