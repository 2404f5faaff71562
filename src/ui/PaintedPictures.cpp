/*
 * Keeps one future per key in a store owned by the current run: Start posts the painting to the
 * worker, and Taken waits for the result and removes it. Take and Atlas paint on the spot when
 * nothing was stored. Both kinds of request share one map, so the packed width tells them apart.
 */
#include "ui/PaintedPictures.h"

#include "core/GameContext.h"

namespace Orvane {

namespace {
PaintedPictures& Run() { return GameContext::Current().Own<PaintedPictures>(); }
} // namespace

PaintedPictures::~PaintedPictures() { _worker.Drain(); }

void PaintedPictures::Start(const std::string& key, Painter paint, bool pack) {
    if (!GameContext::Exists()) return;  // no run to keep them for: painted when wanted
    PaintedPictures& run = Run();
    if (run._ahead.count(key)) return;
    auto promise = std::make_shared<std::promise<Painted>>();
    // Stored before the job is posted, so a repeated request finds the key even while the painting
    // is still going on.
    run._ahead.emplace(key, promise->get_future());
    run._worker.Post([promise, paint, pack] {
        Painted p{paint(), {}};
        if (pack) {
            p.packed = SpriteAtlas::Pack(p.images);
            p.images.clear();
        }
        promise->set_value(std::move(p));
    });
}

bool PaintedPictures::Taken(const std::string& key, Painted& out) {
    if (!GameContext::Exists()) return false;
    PaintedPictures& run = Run();
    auto it = run._ahead.find(key);
    if (it == run._ahead.end()) return false;
    // A future gives its value only once, so the entry has to go with it.
    out = it->second.get();
    run._ahead.erase(it);
    return true;
}

void PaintedPictures::Ahead(const std::string& key, Painter paint) { Start(key, paint, false); }

void PaintedPictures::AheadAtlas(const std::string& path, Painter paint) { Start(path, paint, true); }

PaintedPictures::Images PaintedPictures::Take(const std::string& key, Painter paint) {
    Painted p;
    // A result packed for an atlas has had its images cleared, so they are painted again.
    if (!Taken(key, p) || p.packed.width > 0) return paint();
    return std::move(p.images);
}

std::shared_ptr<SpriteAtlas> PaintedPictures::Atlas(const std::string& path, Painter paint) {
    Painted p;
    if (!Taken(path, p)) return SpriteAtlas::Build(path, paint());
    if (p.packed.width > 0) return SpriteAtlas::Build(path, std::move(p.packed));
    return SpriteAtlas::Build(path, p.images);
}

} // namespace Orvane
