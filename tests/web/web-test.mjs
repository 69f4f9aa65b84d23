// The browser test of the web build: serves build/web on 127.0.0.1, drives Debian's Chromium
// (headless, a phone's screen with touch) through boot -> consent -> lobby -> level 1 -> a touch
// drag along a winning angle -> win -> end panel -> next -> level 2, reloads and checks that the
// lobby's Play continues at level 2 with the win point kept; then a page whose storage is blocked,
// one whose storage is full and one whose stored progress is damaged. Every wait is on the game's
// own state (Module.brimloState()), never on a fixed delay. Prints the figures it measures and saves a
// screenshot of each step under build/web-test/.
//
//   node tests/web/web-test.mjs   (make test-web: builds the page and installs playwright-core first)
//
// Settings (environment): CHROMIUM (the browser; default Debian's), BRIMLO_LEVELS (the native
// level tool that gives the winning angle), BRIMLO_WEB_DIR (the page, default build/web),
// BRIMLO_WEB_TEST_OUT (screenshots, default build/web-test).
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const out = process.env.BRIMLO_WEB_TEST_OUT || path.join(root, 'build', 'web-test');
const webDir = process.env.BRIMLO_WEB_DIR || path.join(root, 'build', 'web');
const require = createRequire(path.join(out, 'npm', 'package.json'));
const { chromium } = require('playwright-core');

const kWait = 90_000;  // the longest any one state may take to come (a slow machine, not a timer)
const kDpr = 3;
const failures = [];
const figures = [];

function figure(text) {
  figures.push(text);
  console.log(`web-test: ${text}`);
}
function check(ok, what) {
  console.log(`web-test: ${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

function findChromium() {
  const candidates = [process.env.CHROMIUM, '/usr/lib/chromium/chromium', '/usr/bin/chromium'].filter(Boolean);
  for (const c of candidates) if (fs.existsSync(c)) return c;
  throw new Error('no chromium: install Debian\'s (apt-get install chromium) or set CHROMIUM');
}

// The widest winning window of level 1 by the native level check: its middle is the aim.
function winningAngle() {
  const levels = process.env.BRIMLO_LEVELS || path.join(root, 'build', 'release', 'bin', 'brimlo-levels');
  const report = JSON.parse(execFileSync(levels, ['check', '--json', '1'], { encoding: 'utf8' }));
  const wins = report[0].wins;
  let best = wins[0];
  for (const w of wins) if (w[1] - w[0] > best[1] - best[0]) best = w;
  return { angle: (best[0] + best[1]) / 2, window: best, wins };
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts', 'serve-web.py'), '--dir', webDir, '--port', '0'],
                         { stdio: ['ignore', 'pipe', 'ignore'] });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`serve-web.py ended (${code})`)));
    server.stdout.once('data', (d) => resolve({ server, url: d.toString().trim() }));
  });
}

class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.console = [];
    page.on('console', (m) => this.console.push(m.text()));
    page.on('pageerror', (e) => this.console.push(`pageerror: ${e.message}`));
  }
  async state() {
    return this.page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun && Module._brimlo_state
      ? Module.brimloState() : null));
  }
  // Polls the game's state until `pred` holds; the timeout only stops a hang.
  async until(what, pred) {
    const deadline = Date.now() + kWait;
    let last = null;
    for (;;) {
      last = await this.state();
      if (last && pred(last)) return last;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  // Game pixels (origin bottom left) to CSS pixels of the page (origin top left).
  css(state, [x, y]) { return { x: x / kDpr, y: (state.screen[1] - y) / kDpr }; }
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
  }
  button(state, suffix) {
    return state.buttons.find((b) => b.path.endsWith(suffix));
  }
  async tap(suffix) {
    const state = await this.until(`a button ${suffix}`, (s) => this.button(s, suffix));
    const r = this.button(state, suffix).rect;
    const at = this.css(state, [(r[0] + r[2]) / 2, (r[1] + r[3]) / 2]);
    await this.touch('touchStart', [at]);
    await this.frames(2);
    await this.touch('touchEnd', []);
    return at;
  }
  // Waits for `count` animation frames of the page; returns their times (ms).
  async frames(count) {
    return this.page.evaluate((n) => new Promise((resolve) => {
      const times = [];
      const step = (t) => { times.push(t); if (times.length > n) resolve(times); else requestAnimationFrame(step); };
      requestAnimationFrame(step);
    }), count);
  }
  async shot(name) {
    const file = path.join(out, name);
    await this.page.screenshot({ path: file });
    console.log(`web-test: screenshot ${path.relative(root, file)}`);
  }
  // From the consent popup: agree, then Play from the lobby, to level 1 ready to aim.
  async agreeAndPlayLevelOne(what) {
    await this.tap('PopupGDPR/Panel/Agree');
    await this.until(`the lobby with ${what}`, (x) => x.app === 'LobbyHome');
    await this.tap('LobbyHomePanel/SafeFrame/Play');
    await this.until(`level 1 with ${what}`, (x) => x.play === 'Aiming');
    await this.frames(5);
  }
  // Any full-screen ad the game shows on the way is closed by its own close button, as a player would.
  async closeAd() {
    const s = await this.state();
    if (!s || !s.ad) return false;
    const close = s.buttons.find((b) => /close/i.test(b.path));
    if (!close) return false;
    await this.tap(close.path);
    await this.until('the ad gone', (t) => !t.ad);
    return true;
  }
}

function stats(times) {
  const deltas = [];
  for (let i = 1; i < times.length; ++i) deltas.push(times[i] - times[i - 1]);
  deltas.sort((a, b) => a - b);
  const at = (q) => deltas[Math.min(deltas.length - 1, Math.floor(q * deltas.length))];
  return { n: deltas.length, median: at(0.5), p99: at(0.99) };
}

async function newGame(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: kDpr,
                                             hasTouch: true, isMobile: true });
  if (options.init) await context.addInitScript(options.init);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  return { context, game: new Game(page, cdp) };
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const aim = winningAngle();
  figure(`level 1 aim ${aim.angle.toFixed(2)} degrees, the middle of its widest winning window [${aim.window.join(', ')}]`);

  for (const f of ['brimlo.wasm', 'brimlo.js', 'brimlo.data']) {
    const bytes = fs.readFileSync(path.join(webDir, f));
    figure(`download ${f}: ${(bytes.length / 1e6).toFixed(2)} MB raw, ${(zlib.gzipSync(bytes, { level: 9 }).length / 1e6).toFixed(2)} MB gzip`);
  }
  const total = ['brimlo.wasm', 'brimlo.js', 'brimlo.data'].map((f) => fs.readFileSync(path.join(webDir, f)));
  const raw = total.reduce((n, b) => n + b.length, 0), gz = total.reduce((n, b) => n + zlib.gzipSync(b, { level: 9 }).length, 0);
  figure(`download total: ${(raw / 1e6).toFixed(2)} MB raw, ${(gz / 1e6).toFixed(2)} MB gzip`);
  check(gz < 8e6, 'the download is under 8 MB compressed');

  // The level check compiled by the browser's tool chain (run under node) against the native one:
  // the same physics code, so the same result line (every winning angle of the sweep) for level 1.
  {
    const levels = process.env.BRIMLO_LEVELS || path.join(root, 'build', 'release', 'bin', 'brimlo-levels');
    const webLevels = process.env.BRIMLO_WEB_LEVELS || path.join(root, 'build', 'web-build', 'bin', 'brimlo-levels.js');
    const resultLine = (text) => text.split('\n').find((l) => l.startsWith('{"result"'));
    const started = Date.now();
    const web = resultLine(execFileSync('node', ['--no-experimental-fetch', webLevels, '--worker', '1:fresh'], { encoding: 'utf8', maxBuffer: 1 << 26 }));
    const webSeconds = (Date.now() - started) / 1000;
    const native = resultLine(execFileSync(levels, ['--worker', '1:fresh'], { encoding: 'utf8', maxBuffer: 1 << 26 }));
    const wins = (line) => JSON.parse(line).result.wins;
    figure(`level check of level 1 in the web build (node, ${webSeconds.toFixed(1)} s): ${[...wins(web)].filter((c) => c === '1').length} winning angles of ${wins(web).length}; native: ${[...wins(native)].filter((c) => c === '1').length}`);
    check(web === native, 'the web build\'s level check of level 1 gives the native result line, every winning window the same');
  }

  const { server, url } = await serve();
  // Sound locked until a touch, as on a phone (playwright's defaults would let it play at once).
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true,
                                          ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
                                          args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required'] });
  try {
    // --- a first visit ---------------------------------------------------------------------------
    const { context, game } = await newGame(browser);
    await game.page.goto(url);
    let s = await game.until('the consent popup', (t) => t.scene === 'Loading' && game.button(t, 'PopupGDPR/Panel/Agree'));
    const firstFrame = await game.page.evaluate(() => Module.brimloTimes.firstFrame);
    figure(`page load -> first drawn frame: ${firstFrame.toFixed(0)} ms`);
    check(s.screen[0] === 390 * kDpr && s.screen[1] === 844 * kDpr, `the game draws at the phone's pixels (${s.screen.join('x')})`);
    check(s.store === 'disk', 'the store is durable (the browser storage opened)');
    await game.shot('01-consent.png');

    const audio = () => game.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const soundBefore = await audio();
    const agreedAt = await game.page.evaluate(() => performance.now());
    await game.tap('PopupGDPR/Panel/Agree');
    await game.page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
                                    null, { timeout: 10_000 }).catch(() => {});
    // This headless Chromium lets the page's sound run before any touch whatever its autoplay
    // policy, so the unlock itself cannot be seen here; where the sound is locked, the touch must open it.
    if (soundBefore === 'suspended') check((await audio()) === 'running', `sound starts with the first touch (audio ${soundBefore} -> ${await audio()})`);
    else figure(`sound: already ${soundBefore} before the first touch in this browser (the unlock on the first touch is not shown here)`);
    s = await game.until('the lobby', (t) => t.app === 'LobbyHome');
    const lobbyAt = await game.page.evaluate(() => performance.now());
    // The game's clock starts with its first frame and runs through the loading screen's own waits
    // and the consent popup; what the page spends besides them is load time.
    figure(`page load -> lobby: ${lobbyAt.toFixed(0)} ms; the game's own time by then ${(s.time * 1000).toFixed(0)} ms (the loading screen's waits and the consent popup); without it ${(lobbyAt - s.time * 1000).toFixed(0)} ms`);
    await game.frames(5);
    await game.shot('02-lobby.png');
    const winPointsBefore = s.balances.WinPoint;

    await game.tap('LobbyHomePanel/SafeFrame/Play');
    s = await game.until('level 1 aiming', (t) => t.play === 'Aiming' && t.level === '1');
    await game.frames(5);
    await game.shot('03-level-1.png');

    // The drag: down where the driver presses (the joystick's base), then along the angle by the full range.
    s = await game.until('level 1 still aiming, its joystick up', (t) => t.play === 'Aiming' && t.joystick);
    const base = [s.screen[0] * 0.5, s.screen[1] * 0.3];
    const rad = (aim.angle * Math.PI) / 180;
    const to = [base[0] + Math.cos(rad) * s.joystick.range, base[1] + Math.sin(rad) * s.joystick.range];
    const a = game.css(s, base), b = game.css(s, to);
    await game.touch('touchStart', [a]);
    await game.frames(2);
    for (let k = 1; k <= 10; ++k)
      await game.touch('touchMove', [{ x: a.x + ((b.x - a.x) * k) / 10, y: a.y + ((b.y - a.y) * k) / 10 }]);
    await game.frames(2);
    const aimed = await game.state();
    // A second finger lands, moves and lifts while aiming: the pointer stays with the first.
    await game.touch('touchStart', [b, { x: 40, y: 40, id: 1 }]);
    await game.frames(2);
    await game.touch('touchMove', [b, { x: 300, y: 700, id: 1 }]);
    await game.frames(2);
    const twoFingers = await game.state();
    await game.touch('touchMove', [b]);  // the second finger lifts
    await game.frames(2);
    const near = (p, q) => Math.abs(p[0] - q[0]) <= kDpr && Math.abs(p[1] - q[1]) <= kDpr;  // within a CSS pixel
    check(aimed.pointer.held && near(aimed.pointer.position, [b.x * kDpr, s.screen[1] - b.y * kDpr]),
          `the first finger is the pointer (at ${aimed.pointer.position.map((v) => v.toFixed(0)).join(', ')})`);
    check(twoFingers.pointer.held && near(twoFingers.pointer.position, aimed.pointer.position) && twoFingers.play === 'Aiming',
          `a second finger is ignored (the pointer stays at ${twoFingers.pointer.position.map((v) => v.toFixed(0)).join(', ')})`);
    const aiming = stats(await game.frames(600));
    figure(`frame time while aiming: median ${aiming.median.toFixed(2)} ms, p99 ${aiming.p99.toFixed(2)} ms over ${aiming.n} frames`);
    s = await game.state();
    check(s.play === 'Aiming', `still aiming with the finger down (play ${s.play})`);
    await game.shot('04-aiming.png');

    // Hidden in flight. Headless Chromium keeps every page visible, so the page is told it is
    // hidden the way a browser tells it (document.hidden, a visibilitychange event), from the page
    // itself at the first frame the roll flies: the game hears the pause, runs no frames while
    // hidden, and shown again goes on from where the roll was.
    await game.page.evaluate(() => {
      window.brimloTestSetHidden = (hidden) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      const watch = () => {
        const t = Module.brimloState();
        if (t.play === 'Running') { window.brimloTestHiddenAt = t; window.brimloTestSetHidden(true); } else requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    const pausesBefore = game.console.filter((l) => /OnApplicationPause: True/.test(l)).length;
    await game.touch('touchEnd', []);
    await game.page.waitForFunction(() => window.brimloTestHiddenAt, null, { timeout: kWait });
    const atHide = await game.page.evaluate(() => window.brimloTestHiddenAt);
    check(atHide.play === 'Running' && atHide.roll, `the release throws (play ${atHide.play})`);
    const hiddenState = await game.state();
    await game.frames(60);  // the page's own frames go on; the game's do not
    const whileHidden = await game.state();
    check(whileHidden.frame === hiddenState.frame, `no game frames while hidden (frame ${hiddenState.frame} -> ${whileHidden.frame})`);
    check(game.console.filter((l) => /OnApplicationPause: True/.test(l)).length === pausesBefore + 1, 'the hidden page paused the app once, at once');
    check(whileHidden.play === 'Running', `the roll is still in flight while hidden (play ${whileHidden.play})`);
    await game.page.evaluate(() => window.brimloTestSetHidden(false));
    s = await game.until('a frame after being shown', (t) => t.frame > whileHidden.frame);
    check(game.console.filter((l) => /OnApplicationPause: False/.test(l)).length >= 1, 'shown again, the app was resumed');
    if (s.roll) {
      const d = Math.hypot(s.roll.position[0] - whileHidden.roll.position[0], s.roll.position[1] - whileHidden.roll.position[1]);
      figure(`hidden in flight for 60 page frames: roll at (${whileHidden.roll.position.map((v) => v.toFixed(2)).join(', ')}), at the first frame shown (${s.roll.position.map((v) => v.toFixed(2)).join(', ')}): ${d.toFixed(3)} m and ${(s.time - whileHidden.time).toFixed(3)} s of game time on`);
      check(s.time - whileHidden.time < 0.25, `shown again, the flight goes on from where it was (${(s.time - whileHidden.time).toFixed(3)} s of game time across the hidden time)`);
    }
    const flightFrames = [];
    let won = null;
    {
      const deadline = Date.now() + kWait;
      while (!won && Date.now() < deadline) {
        flightFrames.push(...(await game.frames(30)));
        await game.closeAd();
        const t = await game.state();
        if (t.play === 'Won' || t.play === 'Lost' || t.play === 'Lose') won = t;
      }
    }
    const flight = stats(flightFrames);
    figure(`frame time in flight (to the result): median ${flight.median.toFixed(2)} ms, p99 ${flight.p99.toFixed(2)} ms over ${flight.n} frames`);
    check(won && won.play === 'Won', `level 1 is won (play ${won && won.play})`);
    await game.shot('05-won.png');

    s = await game.until('the end panel with Next', (t) => { return game.button(t, 'VictoryPanel/Next'); });
    await game.frames(20);  // the panel's own entrance
    await game.shot('06-end-panel.png');
    check(s.balances.WinPoint === winPointsBefore + 1, `the win paid a win point (${winPointsBefore} -> ${s.balances.WinPoint})`);
    const winPoints = s.balances.WinPoint;

    await game.tap('VictoryPanel/Next');
    for (;;) {
      s = await game.until('level 2 aiming (or an ad on the way)', (t) => (t.play === 'Aiming' && t.level === '2') || t.ad);
      if (!s.ad) break;
      await game.shot('07a-ad-on-the-way.png');
      await game.closeAd();
    }
    await game.frames(5);
    await game.shot('07-level-2.png');

    // A touch that starts on a button never moves the joystick: pressed on one of the level's
    // buttons, dragged off it and let go, it neither presses the button nor throws.
    s = await game.state();
    const onButton = s.buttons[0];
    if (check(Boolean(onButton), `level 2 shows a button to press (${s.buttons.map((x) => x.path).join(', ')})`)) {
      const r = onButton.rect;
      const from = game.css(s, [(r[0] + r[2]) / 2, (r[1] + r[3]) / 2]);
      await game.touch('touchStart', [from]);
      await game.frames(2);
      for (let k = 1; k <= 10; ++k) await game.touch('touchMove', [{ x: from.x, y: from.y + 25 * k }]);
      await game.frames(2);
      const during = await game.state();
      await game.touch('touchEnd', []);
      await game.frames(10);
      const after = await game.state();
      check(during.play === 'Aiming' && after.play === 'Aiming' && after.level === '2' && after.app === 'Playing',
            `a touch that starts on ${onButton.path} and ends off it neither aims nor throws nor presses it (play ${during.play} -> ${after.play}, level ${after.level})`);
    }

    // The page's safe-area insets (CSS px; read from env(safe-area-inset-*) on a phone, none in this
    // browser, so set here as host.js would) become the game's safe area in pixels.
    await game.page.evaluate(() => { Module.brimloInsets = [47, 0, 34, 0]; });
    s = await game.until('the safe area from the page', (t) => t.safeArea[1] !== 0);
    check(JSON.stringify(s.safeArea) === JSON.stringify([0, 34 * kDpr, 390 * kDpr, (844 - 47) * kDpr]),
          `the page's insets become the game's safe area (${s.safeArea.join(', ')})`);
    await game.frames(10);
    await game.shot('07b-level-2-safe-area.png');
    await game.page.evaluate(() => { Module.brimloInsets = [0, 0, 0, 0]; });
    await game.until('the whole screen safe again', (t) => t.safeArea[1] === 0);

    // Rotation: the page's new size is the game's screen, and back.
    await game.page.setViewportSize({ width: 844, height: 390 });
    s = await game.until('the landscape screen', (t) => t.screen[0] === 844 * kDpr);
    check(s.screen[1] === 390 * kDpr, `rotated, the game's screen follows the page (${s.screen.join('x')})`);
    await game.frames(10);
    await game.shot('07c-level-2-rotated.png');
    await game.page.setViewportSize({ width: 390, height: 844 });
    s = await game.until('the portrait screen again', (t) => t.screen[0] === 390 * kDpr && t.screen[1] === 844 * kDpr);

    // Everything acknowledged is in the browser's storage before the reload.
    await game.page.waitForFunction(() => Module.brimloSyncIdle() && Module.brimloSyncs > 0, null, { timeout: kWait });
    figure(`copies of the data folder to the browser storage so far: ${await game.page.evaluate(() => Module.brimloSyncs)}`);
    figure(`the data folder: ${await game.page.evaluate(() => FS.readdir('/data').filter((f) => f[0] !== '.')
      .map((f) => `${f} ${FS.stat('/data/' + f).size} B`).join(', '))}`);
    await game.page.reload();
    s = await game.until('the lobby after the reload (no consent popup)', (t) => t.app === 'LobbyHome' || game.button(t, 'PopupGDPR/Panel/Agree'));
    check(s.app === 'LobbyHome', 'the reload comes back to the lobby without asking for consent again');
    await game.frames(5);
    await game.shot('08-reloaded-lobby.png');
    check(s.balances.WinPoint === winPoints, `the win point is kept across the reload (${s.balances.WinPoint})`);
    await game.tap('LobbyHomePanel/SafeFrame/Play');
    s = await game.until('the level Play continues at', (t) => t.play === 'Aiming');
    check(s.level === '2', `the lobby's Play continues at level 2 (level ${s.level})`);
    await game.frames(5);
    await game.shot('09-continues-at-level-2.png');
    const errors = game.console.filter((l) => /pageerror|Aborted|RuntimeError/.test(l));
    check(errors.length === 0, `no page errors (${errors.slice(0, 3).join(' | ')})`);
    await context.close();

    // --- storage blocked (private browsing, a refused IndexedDB) -------------------------------------
    {
      const { context: c, game: g } = await newGame(browser, {
        init: () => { const idb = window.indexedDB; idb.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); }; },
      });
      await g.page.goto(url);
      const t = await g.until('the consent popup with blocked storage', (x) => game.button(x, 'PopupGDPR/Panel/Agree'));
      const notices = await g.page.evaluate(() => Module.brimloNotices);
      check(notices.length === 1 && /in memory only/.test(notices[0]), `blocked storage: one message on the page (${JSON.stringify(notices)})`);
      check(g.console.filter((l) => /browser storage: .*in memory for this visit/.test(l)).length === 1, 'blocked storage: the game says so once in its console');
      await g.shot('10-storage-blocked-message.png');
      await g.agreeAndPlayLevelOne('blocked storage');
      await g.shot('10-storage-blocked-level-1.png');
      check(t.scene === 'Loading', 'blocked storage: the game boots and plays');
      await c.close();
    }

    // --- storage full (the quota used up): the folder is read in, but nothing can be written out --
    {
      const { context: c, game: g } = await newGame(browser, {
        init: () => {
          IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
        },
      });
      await g.page.goto(url);
      await g.until('the consent popup with full storage', (x) => g.button(x, 'PopupGDPR/Panel/Agree'));
      // The boot's first durable write already fails to copy out.
      await g.page.waitForFunction(() => Module.brimloNotices.length > 0, null, { timeout: kWait });
      await g.shot('12-storage-full-message.png');
      await g.agreeAndPlayLevelOne('full storage');
      const notices = await g.page.evaluate(() => Module.brimloNotices);
      const failedCopies = await g.page.evaluate(() => Module.brimloSyncs);
      check(failedCopies === 0, `full storage: no copy-out counted as done (${failedCopies})`);
      check(notices.length === 1 && /could not be saved.*QuotaExceededError.*kept in memory/.test(notices[0]),
            `full storage: one message on the page however many writes failed (${JSON.stringify(notices)})`);
      await g.shot('12-storage-full-level-1.png');
      await c.close();
    }

    // --- damaged stored progress ------------------------------------------------------------------
    {
      const { context: c, game: g } = await newGame(browser);
      await g.page.goto(url);
      await g.until('a first boot', (x) => g.button(x, 'PopupGDPR/Panel/Agree'));
      await g.tap('PopupGDPR/Panel/Agree');
      await g.until('the lobby', (x) => x.app === 'LobbyHome');
      // The store's file in the browser storage is overwritten with bytes that are no database.
      await g.page.evaluate(() => new Promise((resolve, reject) => {
        FS.writeFile('/data/prefs.db', new TextEncoder().encode('this is not a database, only damage'));
        FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
      }));
      g.console.length = 0;
      await g.page.reload();
      const t = await g.until('a boot over the damaged store', (x) => x.scene === 'Loading' || x.app === 'LobbyHome');
      await g.until('the consent popup again (the progress was set aside)', (x) => g.button(x, 'PopupGDPR/Panel/Agree'));
      const lines = g.console.filter((l) => /prefs\.db/.test(l) && /aside|not a database/.test(l));
      check(lines.length >= 1, `damaged store: the game names the file it set aside (${lines[0] || 'none'})`);
      check(t.store === 'disk', `damaged store: a fresh durable store begins (${t.store})`);
      await g.tap('PopupGDPR/Panel/Agree');
      await g.until('the lobby over a fresh store', (x) => x.app === 'LobbyHome');
      await g.frames(5);
      await g.shot('11-damaged-store-lobby.png');
      await c.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`web-test: ${failures.length === 0 ? 'passed' : `FAILED: ${failures.join('; ')}`}`);
  fs.writeFileSync(path.join(out, 'figures.txt'), figures.join('\n') + '\n');
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(`web-test: FAILED: ${e.stack || e}`);
  process.exit(1);
});
