// The browser's sound device: the mix goes, a block at a time, into a Web Audio worklet (or a script
// processor) that plays it. Browsers start sound only after a touch, key or click on the page; until then, and while
// the page is hidden, the mix runs on the frame clock and is dropped (the same as no device).
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioFormat.h"
#include "platform/engine/Log.h"

namespace Orvane {

namespace {

// Answers the context's sample rate, 0 without Web Audio. The mix plays through an AudioWorklet where
// the page may have one (a secure context: https or this computer), else through a ScriptProcessor.
// Either way the blocks are handed over as copies; `queued` counts frames handed over and not yet played,
// `played` the frames of the mix played so far.
EM_JS(int, et_audio_open, (int rate, int blockFrames), {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return 0;
    var ctx;
    try { ctx = new AC({sampleRate: rate, latencyHint: "interactive"}); } catch (e) {
        try { ctx = new AC(); } catch (e2) { return 0; }
    }
    var a = {ctx: ctx, chunks: [], offset: 0, queued: 0, played: 0, started: false, ready: false, node: null, kind: "none"};
    a.drop = function() {
        a.chunks = []; a.offset = 0; a.queued = 0;
        if (a.kind === "worklet") a.node.port.postMessage("drop");
    };
    a.push = function(chunk) {
        a.queued += chunk.length >> 1;
        if (a.kind === "worklet") a.node.port.postMessage(chunk, [chunk.buffer]);
        else a.chunks.push(chunk);
    };
    var scriptProcessor = function() {
        var node = ctx.createScriptProcessor(blockFrames, 0, 2);
        node.onaudioprocess = function(ev) {
            var left = ev.outputBuffer.getChannelData(0), right = ev.outputBuffer.getChannelData(1);
            var n = left.length, i = 0;
            while (i < n && a.chunks.length) {
                var c = a.chunks[0], frames = c.length >> 1;
                while (i < n && a.offset < frames) {
                    left[i] = c[2 * a.offset];
                    right[i] = c[2 * a.offset + 1];
                    i++;
                    a.offset++;
                }
                if (a.offset >= frames) { a.chunks.shift(); a.offset = 0; }
            }
            a.queued = Math.max(0, a.queued - i);
            a.played += i;
            for (; i < n; i++) { left[i] = 0; right[i] = 0; }
        };
        node.connect(ctx.destination);
        a.node = node; a.kind = "script"; a.ready = true;
    };
    // The worklet plays the queued blocks and reports every 8 render quanta how many frames it played.
    var worklet = [
        "class EtMix extends AudioWorkletProcessor {",
        "  constructor() { super(); this.q = []; this.o = 0; this.played = 0; this.calls = 0;",
        "    this.port.onmessage = (e) => { if (e.data === 'drop') { this.q = []; this.o = 0; } else this.q.push(e.data); }; }",
        "  process(inputs, outputs) {",
        "    const out = outputs[0], L = out[0], R = out[1] || out[0], n = L.length; let k = 0;",
        "    while (k < n && this.q.length) { const c = this.q[0], f = c.length >> 1;",
        "      while (k < n && this.o < f) { L[k] = c[2 * this.o]; R[k] = c[2 * this.o + 1]; k++; this.o++; }",
        "      if (this.o >= f) { this.q.shift(); this.o = 0; } }",
        "    this.played += k; for (; k < n; k++) { L[k] = 0; R[k] = 0; }",
        "    if (++this.calls % 8 === 0 && this.played) { this.port.postMessage(this.played); this.played = 0; }",
        "    return true; } }",
        "registerProcessor('et-mix', EtMix);"].join("\n");
    if (ctx.audioWorklet && typeof AudioWorkletNode === "function") {
        var url = URL.createObjectURL(new Blob([worklet], {type: "application/javascript"}));
        ctx.audioWorklet.addModule(url).then(function() {
            var node = new AudioWorkletNode(ctx, "et-mix", {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
            node.port.onmessage = function(e) { a.queued = Math.max(0, a.queued - e.data); a.played += e.data; };
            node.connect(ctx.destination);
            a.node = node; a.kind = "worklet"; a.ready = true;
        }).catch(function(e) {
            console.warn("Embertide: no audio worklet, using a script processor", e);
            scriptProcessor();
        });
    } else {
        scriptProcessor();
    }
    // The first touch, click or key on the page may start sound (pointerup and touchend are what
    // browsers count as a gesture, pointerdown of a finger is not).
    var gesture = function() {
        if (document.hidden || ctx.state === "running") return;
        ctx.resume().then(function() { a.started = true; });
    };
    ["pointerup", "touchend", "mousedown", "keydown", "click"].forEach(function(t) {
        document.addEventListener(t, gesture, true);
    });
    // Muted while hidden: the device stops, and what was queued is not played on return.
    document.addEventListener("visibilitychange", function() {
        if (document.hidden) { if (a.ready) a.drop(); ctx.suspend(); }
        else if (a.started) ctx.resume();
    });
    a.running = function() { return a.ready && ctx.state === "running" && !document.hidden; };
    Module.etAudio = a;
    return ctx.sampleRate | 0;
});

EM_JS(int, et_audio_queued, (), {
    var a = Module.etAudio;
    if (!a || !a.running()) { if (a && a.ready && a.queued > 0) a.drop(); return -1; }
    return a.queued;
});

EM_JS(void, et_audio_submit, (const float* data, int frames), {
    var a = Module.etAudio;
    if (!a || !a.running()) return;
    a.push(HEAPF32.slice(data >> 2, (data >> 2) + frames * 2));
});

EM_JS(void, et_audio_close, (), {
    var a = Module.etAudio;
    if (!a) return;
    if (a.node) a.node.disconnect();
    a.ctx.close();
    Module.etAudio = null;
});

constexpr int kBlockFrames = 1024;

class WebAudioBackend : public AudioBackend {
public:
    bool Open(std::string& error) {
        int rate = et_audio_open(AudioFormat::kSampleRate, kBlockFrames);
        if (rate <= 0) {
            error = "this browser has no Web Audio";
            return false;
        }
        if (rate != AudioFormat::kSampleRate)
            Log::Warningf("Audio: the browser plays at %d Hz instead of %d Hz; pitch is off", rate, AudioFormat::kSampleRate);
        _open = true;
        return true;
    }
    AudioBackendKind Kind() const override { return AudioBackendKind::Device; }
    const char* Name() const override { return "web audio"; }
    bool FollowsEngineClock() const override { return false; }
    int FramesWanted(double frameSeconds) override {
        if (!_open) return 0;
        int frameFrames = static_cast<int>(std::ceil(std::clamp(frameSeconds, 0.0, 0.1) * AudioFormat::kSampleRate));
        int queued = et_audio_queued();
        // Not playing (before the first touch, or hidden): keep time as the frame clock does.
        if (queued < 0) return frameFrames;
        // Two processor blocks plus one frame of the game loop queued.
        int target = 2 * kBlockFrames + frameFrames;
        return std::max(0, target - queued);
    }
    void Submit(const float* interleaved, int frames) override {
        if (_open && frames > 0) et_audio_submit(interleaved, frames);
    }
    void Close() override {
        if (!_open) return;
        _open = false;
        et_audio_close();
    }
    ~WebAudioBackend() override { Close(); }

private:
    bool _open = false;
};

} // namespace

std::unique_ptr<AudioBackend> OpenDeviceAudio(std::string& error) {
    auto dev = std::make_unique<WebAudioBackend>();
    if (!dev->Open(error)) return nullptr;
    return dev;
}

} // namespace Orvane
