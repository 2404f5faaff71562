#pragma once
// Pictures painted in code cost milliseconds each, too much for the frame that builds a scene. The
// ones the next scene shows are painted (and packed into their atlas) on a worker while the logo
// shows; the code that shows them takes them from here, or has them painted there and then when
// nobody asked ahead. Where there are no threads (the browser) asking ahead paints at once, while
// the page still shows its logo.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/tasks/Worker.h"

namespace Orvane {

class PaintedPictures {
public:
    using Images = std::vector<SpriteAtlas::Image>;
    // A plain function, no captures: it runs off the main thread and must not touch engine objects.
    using Painter = Images (*)();

    // Starts painting `key` on the run's worker, unless it was asked for already.
    static void Ahead(const std::string& key, Painter paint);
    // The same, packed into the pixels of one atlas.
    static void AheadAtlas(const std::string& path, Painter paint);
    // The pictures of `key`, waiting for the worker if it is still at them. Handed over once: a
    // second call, or one nobody asked ahead for, paints them now.
    static Images Take(const std::string& key, Painter paint);
    // The atlas of those pictures, built and registered under `path`.
    static std::shared_ptr<SpriteAtlas> Atlas(const std::string& path, Painter paint);

    ~PaintedPictures();

private:
    struct Painted {
        Images images;
        SpriteAtlas::Packed packed;  // empty unless asked for as an atlas
    };
    static void Start(const std::string& key, Painter paint, bool pack);
    static bool Taken(const std::string& key, Painted& out);

    std::map<std::string, std::future<Painted>> _ahead;
    Worker _worker;  // last: whatever it still runs finishes before the rest goes
};

} // namespace Orvane
