// Plays the browser build in Debian's Chromium (headless, WebGL2 on
// SwiftShader) as a phone player would: touches on the buttons the game
// shows, typing on the keyboard, the save kept in the browser's storage
// across a reload, a second tab refused.
import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, mkdir, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const BUILD = resolve(process.env.SHOPFRONT_WEB_DIR || "../../build-web/bin");
const SHOTS = resolve(process.env.SHOPFRONT_WEB_SHOTS || join(BUILD, "..", "screens"));
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
// A phone held in landscape: 2340 x 1080 pixels at three pixels a point.
const PHONE = { width: 780, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

let server, browser, profile, url;

before(async () => {
  server = await serve(BUILD);
  url = `http://127.0.0.1:${server.address().port}/`;
  profile = await mkdtemp(join(tmpdir(), "shopfront-web-"));
  await mkdir(SHOTS, { recursive: true });
  browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: true, userDataDir: profile,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
});

// A page left open by a failed case would hold the save's lock for the next.
afterEach(async () => {
  for (const p of pages.splice(0)) if (!p.isClosed()) await p.close();
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
});

const pages = [];
async function openGame(viewport = PHONE, query = "") {
  const page = await browser.newPage();
  pages.push(page);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error" && !/favicon/.test(m.text())) errors.push(m.text()); });
  await page.setViewport(viewport);
  await page.goto(url + query);
  page.errors = errors;
  return page;
}

// Waits until `fn` (run in the page) gives something truthy.
async function until(page, fn, what, seconds = 60, ...args) {
  try {
    return await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 100 }, ...args);
  } catch (e) {
    await page.screenshot({ path: join(SHOTS, "failed.png") });
    throw new Error(`${what}: not within ${seconds} s (page errors: ${page.errors.join(" | ") || "none"})`);
  }
}

function ask(page, fn, arg) {
  return page.evaluate((fn, arg) => Module.ccall(fn, "string", ["string"], [arg]), fn, arg);
}

// Where the game shows `name`, in the page's points (the game counts pixels from the bottom-left).
async function locate(page, name) {
  const at = JSON.parse(await ask(page, "shopfront_locate", name));
  if (at.error) return null;
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (at.x / at.width) * box.width, y: box.top + (1 - at.y / at.height) * box.height };
}

// A finger on what the game shows as `name`, once it shows it.
async function touch(page, name, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const p = await locate(page, name);
    if (p) return page.touchscreen.tap(p.x, p.y);
    if (Date.now() > deadline) {
      await page.screenshot({ path: join(SHOTS, "failed.png") });
      assert.fail(`"${name}" never showed on screen`);
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

// Walks to or looks at `name` (a player's joystick and swipes); the presses stay touches.
async function move(page, action, name) {
  const r = JSON.parse(await page.evaluate((a, n) => Module.ccall("shopfront_move", "string", ["string", "string"], [a, n]),
    action, name));
  assert.equal(r.error, undefined, `${action} ${name}: ${r.error}`);
  await until(page, () => Module.ccall("shopfront_moved", "string", [], []) !== "", `${action} ${name}`, 40);
  const how = await page.evaluate(() => Module.ccall("shopfront_moved", "string", [], []));
  assert.equal(how, "ok", `${action} ${name}: ${how}`);
}
// Walks to a fixture, looks at it and touches INTERACT (a door, the sign, the computer).
async function useFixture(page, name) {
  await move(page, "walk-to", name);
  await move(page, "aim", name);
  await touch(page, "BtnInteract");
}
// One finger down, dragged from `from` to `to` in a few moves, and lifted, each
// step in frames of its own (a press's frame gives no look).
async function swipe(page, from, to) {
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...from, id: 7 }] });
  await pause(400);
  for (let i = 1; i <= 8; ++i) {
    const at = { x: from.x + ((to.x - from.x) * i) / 8, y: from.y + ((to.y - from.y) * i) / 8 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ ...at, id: 7 }] });
    await pause(60);
  }
  await pause(400);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}
const layout = async (page) => JSON.parse(await page.evaluate(() => Module.ccall("shopfront_layout", "string", [], [])));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

const started = (page) => until(page, () => window.shopfrontStarted, "the game starting");
const saved = (page, key) => ask(page, "shopfront_saved", key);

test("a first visit names the store by touch, and a reload finds it in the browser's storage", async () => {
  const page = await openGame();
  await started(page);
  await touch(page, "Accept");
  // The first touch lets the sound start, as browsers require.
  await until(page, () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running",
    "the sound starting", 10);
  // The loading pictures, then the store and its naming panel. The typing input
  // is focused within the tap's own touchend (iOS shows its keyboard only for a
  // focus made there), not a frame later, even when the game had focused it already.
  await page.evaluate(() => {
    let inTap = false;
    window.addEventListener("touchend", () => { inTap = true; }, { capture: true });
    window.addEventListener("touchend", () => { inTap = false; });
    document.getElementById("keys").addEventListener("focus", () => { if (inTap) window.focusedInTap = true; });
  });
  await touch(page, "fieldValue", 60);
  assert.equal(await page.evaluate(() => window.focusedInTap), true, "the typing input focused within the tap");
  assert.equal(await page.evaluate(() => document.activeElement.id), "keys");
  // A hardware keyboard's keys, then an on-screen keyboard's text (no key events).
  // A frame apart each, as fingers are: a frame takes each key in turn.
  await page.keyboard.type("Web", { delay: 150 });
  await pause(300);
  await page.keyboard.sendCharacter(" Shopp");
  await pause(300);
  await page.keyboard.press("Backspace");
  await pause(300);
  await touch(page, "BtnVerifie");
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "",
    "the name in the store");
  assert.equal(await saved(page, "storeName"), "Web Shop");
  assert.equal(await saved(page, "CashValue"), "500.00");
  // Copied to lasting storage: what the next visit opens.
  await until(page, () => window.shopfrontSaveIdle(), "the save reaching the browser's storage", 30);
  await page.screenshot({ path: join(SHOTS, "phone-2340x1080.png") });
  assert.equal(await page.evaluate(() => window.shopfrontStorageProblem || ""), "");

  await page.reload();
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) === "Web Shop",
    "the name after a reload");
  assert.equal(await saved(page, "CashValue"), "500.00");
  assert.deepEqual(page.errors, []);

  // A second tab on the same save is refused and starts no game.
  const second = await openGame();
  await until(second, () => window.shopfrontInUse, "the second tab's refusal", 20);
  assert.equal(await second.evaluate(() => typeof window.shopfrontStarted), "undefined");
  assert.match(await second.evaluate(() => document.getElementById("in-use").innerText), /already open/);
  await second.close();
  await page.close();
});

test("an order paid before a reload arrives after it, and the money stays spent", async () => {
  const page = await openGame(PHONE, "?scene=MainShopScene");
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "", "the store");
  await useFixture(page, "doorStoreRoom");
  await pause(1500);
  await useFixture(page, "InteractComputer");
  // One box of cereal, 12 at 2.20, into the basket and paid.
  await touch(page, "+");
  await touch(page, "AddToCart");
  await touch(page, "OrderBtn");
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["PendingDelivery"]) !== "",
    "the delivery on its way");
  assert.equal(await saved(page, "CashValue"), "473.60");
  await until(page, () => window.shopfrontSaveIdle(), "the order reaching the browser's storage", 30);

  await page.reload();
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "", "the store");
  assert.equal(await saved(page, "CashValue"), "473.60");
  // The boxes come to the door when the delivery's time is up (at most a minute).
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["PendingDelivery"]) === "" &&
    Module.ccall("shopfront_saved", "string", ["string"], ["GamePlayContainers"]).includes("Cereal"),
    "the delivered box", 90);
  assert.equal(await saved(page, "CashValue"), "473.60");
  assert.deepEqual(page.errors, []);
});

// The text a label shows, from the scene dump.
async function textOf(page, name) {
  return page.evaluate((name) => {
    Module.ccall("shopfront_dump", "string", ["string"], ["/dump.json"]);
    const objects = JSON.parse(new TextDecoder().decode(FS.readFile("/dump.json"))).objects;
    const o = objects.find((o) => o.name === name && o.activeInHierarchy && o.fields && o.fields.text !== undefined);
    return o ? o.fields.text : null;
  }, name);
}
const shows = async (page, name) => (await locate(page, name)) !== null;
// Touches `button` until `shown` shows. A full-screen ad may come up over the
// store a little after it opens (the player closes it), and the banner coming
// in moves the HUD's top row down under a tap aimed just before: a player taps again.
async function opens(page, button, shown) {
  for (let i = 0; i < 3; ++i) {
    if (await shows(page, "AdClose")) {
      await touch(page, "AdClose");
      await pause(500);
    }
    await touch(page, button);
    for (let t = 0; t < 20; ++t, await pause(200)) if (await shows(page, shown)) return;
  }
  assert.fail(`"${button}" never brought up "${shown}"`);
}
// Whether the button `name` shows and takes presses (a player sees it lit).
const lit = (page, name) => page.evaluate((name) => {
  Module.ccall("shopfront_dump", "string", ["string"], ["/dump.json"]);
  return JSON.parse(new TextDecoder().decode(FS.readFile("/dump.json"))).objects
    .some((o) => o.name === name && o.fields && o.fields.shown && o.fields.interactable);
}, name);
const cents = (text) => Math.round(parseFloat(text) * 100);

// Counts out `due` cents with the drawer's notes and coins, largest first.
async function giveChange(page, due) {
  for (const [unit, name] of [[5000, "Dollar50"], [2000, "Dollar20"], [1000, "Dollar10"], [500, "Dollar5"],
    [100, "Dollar1"], [50, "Cent50"], [25, "Cent25"], [10, "Cent10"], [5, "Cent5"], [1, "Cent1"]]) {
    for (; due >= unit; due -= unit) {
      await touch(page, name);
      await pause(120);
    }
  }
}

// A minute or two of real time: customers come and choose at their own pace.
test("a stocked row sells at the counter, by card and in cash, to the cent", async () => {
  const page = await openGame(PHONE, "?scene=MainShopScene");
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "", "the store");
  // The delivered box onto the shelf by the counter.
  await useFixture(page, "doorEntranceRight");
  await pause(1500);
  await move(page, "walk-to", "Interactive Box");
  await move(page, "aim", "Interactive Box");
  await touch(page, "PickUp");
  await pause(500);
  // Round the counter to face the shelf's rows.
  await move(page, "walk-to", "CheckOut");
  await move(page, "walk-to", "PointTarget");
  // Two rows of six from the box of twelve: a customer takes up to four.
  for (const row of ["Row2", "Row3"]) {
    await move(page, "aim", row);
    await touch(page, "FillShelfBtn");
    // The first price as the panel offers it (the market price).
    await touch(page, "BtnConfirmPrice", 30);
    // The units glide onto the row one after another.
    const onRow = () => page.evaluate((row) => {
      Module.ccall("shopfront_dump", "string", ["string"], ["/dump.json"]);
      return JSON.parse(new TextDecoder().decode(FS.readFile("/dump.json"))).objects
        .filter((o) => o.name === "Cereal" && o.path.includes(`/${row}/`)).length;
    }, row);
    for (let last = -1, now = await onRow(); now === 0 || now !== last; last = now, now = await onRow())
      await pause(2000);
  }
  // Down on the floor by the counter, clear of the shelf's rows: the floor's
  // middle is out of reach from there, so a finger tilts the view down to a
  // spot a few steps ahead.
  await move(page, "walk-to", "CheckOut");
  await move(page, "aim", "StoreFloor");
  for (let i = 0; i < 4 && !(await lit(page, "DropBtn")); ++i) {
    await swipe(page, { x: 500, y: 150 }, { x: 500, y: 180 });
    await pause(500);
  }
  await touch(page, "DropBtn");
  await until(page, () => JSON.parse(Module.ccall("shopfront_locate", "string", ["string"], ["DropBtn"])).error,
    "the box put down", 10);
  // Open the store with the sign and step behind the counter.
  await useFixture(page, "DoorSign");
  await until(page, () => {
    Module.ccall("shopfront_dump", "string", ["string"], ["/dump.json"]);
    return JSON.parse(new TextDecoder().decode(FS.readFile("/dump.json"))).objects
      .some((o) => o.path === "World/Entrance/dooropen/CloseStatus");
  }, "the sign turned to open", 5);
  await move(page, "walk-to", "CheckOut");
  await move(page, "aim", "CheckOut");
  await touch(page, "CheckOut");

  const paid = { card: 0, cash: 0 };
  let cash = cents(await saved(page, "CashValue"));
  for (let served = 0; served < 3 && (!paid.card || !paid.cash); ++served) {
    await until(page, () => JSON.parse(Module.ccall("shopfront_locate", "string", ["string"], ["CounterSlot0#0"])).x,
      "a customer's products on the counter", 150);
    // The first pays by card, the next in cash (left to chance, a third pay cash).
    const how = paid.card ? "cash" : "card";
    assert.ok(await page.evaluate((h) => Module.ccall("shopfront_customers_pay", "number", ["string"], [h]), how) > 0);
    // Each product scanned by a tap, until the customer holds out the payment.
    for (let i = 0; i < 60 && !(await shows(page, "Bankcard")) && !(await shows(page, "CashHandy")); ++i) {
      for (let slot = 0; slot < 4; ++slot) {
        if (await shows(page, `CounterSlot${slot}#0`)) {
          await touch(page, `CounterSlot${slot}#0`);
          await pause(700);
        }
      }
      await pause(300);
    }
    const bill = cents((await textOf(page, "PriceTotal")).replace("$", ""));
    assert.ok(bill > 0, "a bill to pay");
    assert.ok(await shows(page, how === "card" ? "Bankcard" : "CashHandy"), `the customer paying by ${how}`);
    if (await shows(page, "Bankcard")) {
      await touch(page, "Bankcard");
      await until(page, () => JSON.parse(Module.ccall("shopfront_locate", "string", ["string"], ["Press1"])).x,
        "the card terminal", 20);
      // The total exactly as the bill shows it.
      for (const c of (await textOf(page, "PriceTotal")).replace("$", ""))
        await touch(page, c === "." ? "PressDot" : `Press${c}`), await pause(150);
      await touch(page, "CheckValue");
      paid.card += bill;
    } else {
      await touch(page, "CashHandy");
      await pause(2500);
      const due = cents(await textOf(page, "ChangeDue"));
      assert.equal(cents(await textOf(page, "Handed")) - due, bill, "handed over less the change is the bill");
      await giveChange(page, due);
      await touch(page, "CashConfirm");
      paid.cash += bill;
    }
    cash += bill;
    await until(page, (c) => Math.round(parseFloat(Module.ccall("shopfront_saved", "string", ["string"],
      ["CashValue"])) * 100) === c, "the sale in the cash", 20, cash);
  }
  assert.ok(paid.card > 0 && paid.cash > 0, `served by card (${paid.card}) and in cash (${paid.cash})`);
  await until(page, () => window.shopfrontSaveIdle(), "the sales reaching the browser's storage", 30);
  await page.reload();
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "", "the store");
  assert.equal(cents(await saved(page, "CashValue")), cash, "the saved cash, to the cent");
  assert.deepEqual(page.errors, []);
});

test("turning the phone or resizing the page lays the store out anew", async () => {
  const page = await openGame(PHONE, "?scene=MainShopScene");
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "", "the store");
  const screen = async () => JSON.parse(await ask(page, "shopfront_locate", "HUD"));
  for (const [w, h, dpr] of [[780, 360, 3], [640, 360, 2], [1024, 768, 1]]) {
    await page.setViewport({ ...PHONE, width: w, height: h, deviceScaleFactor: dpr });
    await until(page, (w, h) => {
      const at = JSON.parse(Module.ccall("shopfront_locate", "string", ["string"], ["HUD"]));
      return at.width === w && at.height === h;
    }, `the game's screen at ${w * dpr}x${h * dpr}`, 20, w * dpr, h * dpr);
    await pause(500);
    assert.deepEqual(await layout(page), [], `${w * dpr}x${h * dpr}`);
  }
  // Held upright, a phone is asked to turn.
  await page.setViewport({ ...PHONE, width: 360, height: 780, isLandscape: false });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display), "flex");
  assert.ok((await screen()).width > 0);
});

// Two touch points at once: the second finger's drag must not take the first's stick away.
test("one thumb walks while the other finger looks", async () => {
  const page = await openGame(PHONE, "?scene=MainShopScene");
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "", "the store");
  await pause(1000);
  const pose = () => page.evaluate(() => {
    Module.ccall("shopfront_dump", "string", ["string"], ["/dump.json"]);
    const objects = JSON.parse(new TextDecoder().decode(FS.readFile("/dump.json"))).objects;
    // The view's heading from its pitch and yaw (Euler angles may come with the pitch past 90).
    const [x, y] = objects.find((o) => o.path === "World/Player/CameraTransform").euler.map((d) => d * Math.PI / 180);
    const heading = Math.atan2(Math.sin(y) * Math.cos(x), Math.cos(y) * Math.cos(x)) * 180 / Math.PI;
    return { at: objects.find((o) => o.path === "World/Player").position, heading };
  });
  const before = await pose();
  // The left thumb pushes the stick up from where it lands; the right one drags across.
  const cdp = await page.createCDPSession();
  const thumb = { x: 110, y: 290 }, look = { x: 560, y: 170 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart",
    touchPoints: [{ ...thumb, id: 1 }, { ...look, id: 2 }] });
  await pause(400);  // down in a frame of its own: a press's frame gives no look
  for (let i = 1; i <= 40; ++i) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
      touchPoints: [{ x: thumb.x, y: thumb.y - Math.min(60, i * 6), id: 1 }, { x: look.x + i * 3, y: look.y, id: 2 }] });
    await pause(40);
  }
  await pause(400);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const after = await pose();
  const walked = Math.hypot(after.at[0] - before.at[0], after.at[2] - before.at[2]);
  assert.ok(walked > 0.3, `walked ${walked.toFixed(2)} m`);
  // 120 points of a 360-point-high screen, right: a third of a full-height swipe's half turn.
  const turned = ((after.heading - before.heading + 540) % 360) - 180;
  assert.ok(turned > 50 && turned < 70, `turned ${turned.toFixed(1)} degrees, not about 60`);
});

test("the settings open by touch, and the sound toggle is heard and kept", async () => {
  const page = await openGame(PHONE, "?scene=MainShopScene");
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "", "the store");
  const heard = async () => JSON.parse(await ask(page, "shopfront_heard", "click")).heard;
  const setting = () => saved(page, "PembSound");
  // A new store's button clicks are silent until the sound is switched on.
  assert.equal(await setting(), "");
  for (const [now, audible] of [["1.00", true], ["0.00", false]]) {
    await opens(page, "SettingBtn", "SoundToggle");
    await touch(page, "SoundToggle");
    await until(page, (v) => Module.ccall("shopfront_saved", "string", ["string"], ["PembSound"]) === v,
      `the sound set to ${now}`, 10, now);
    await pause(300);
    await heard();
    await touch(page, "CloseSettings");
    await until(page, () => JSON.parse(Module.ccall("shopfront_locate", "string", ["string"], ["SoundToggle"])).error,
      "the settings closing", 10);
    await pause(300);
    assert.equal((await heard()) > 0, audible, `the CLOSE button's click with the sound at ${now}`);
  }
  await until(page, () => window.shopfrontSaveIdle(), "the setting reaching the browser's storage", 30);
  await page.reload();
  await started(page);
  await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "", "the store");
  assert.equal(await setting(), "0.00");
  assert.deepEqual(page.errors, []);
});

test("a browser that refuses storage is told to the player, who can still play", async () => {
  const page = await browser.newPage();
  pages.push(page);
  // As in a private window whose storage is gone.
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("storage is refused", "SecurityError"); } });
  });
  await page.setViewport(PHONE);
  await page.goto(url + "?scene=MainShopScene");
  await started(page);
  await until(page, () => document.getElementById("banner").classList.contains("shown"), "the storage banner", 20);
  assert.match(await page.evaluate(() => document.getElementById("banner").innerText), /cannot be saved/);
  await touch(page, "fieldValue", 60);
});

test("the store fits a smaller phone and a wide one", async () => {
  for (const [name, viewport] of [
    ["phone-1600x720", { ...PHONE, width: 800, height: 360, deviceScaleFactor: 2 }],
    ["phone-2400x1080", { ...PHONE, width: 800, height: 360, deviceScaleFactor: 3 }],
  ]) {
    const page = await openGame(viewport, "?scene=MainShopScene");
    await started(page);
    await until(page, () => Module.ccall("shopfront_saved", "string", ["string"], ["storeName"]) !== "",
      "the store", 60);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: join(SHOTS, `${name}.png`) });
    assert.deepEqual(await layout(page), [], name);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});
