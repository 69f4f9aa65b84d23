// Node has no Web Audio: a stand-in audio context, just enough for SDL's browser audio driver to
// open a device (nothing is played), and the page objects it looks at (its resume-on-first-input
// hook, its microphone probe).
if (typeof AudioContext === "undefined") {
  globalThis.AudioContext = class {
    constructor() { this.sampleRate = 44100; this.state = "running"; this.currentTime = 0; this.destination = {}; }
    createScriptProcessor() { return { connect() {}, disconnect() {}, onaudioprocess: null }; }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
  };
}
if (typeof document === "undefined") {
  globalThis.document = { getElementById() { return null; }, addEventListener() {}, removeEventListener() {} };
}
if (typeof navigator === "undefined") {
  globalThis.navigator = {};  // no microphone either
}
