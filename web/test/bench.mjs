// The browser build against the native one, in one run: frames per second of
// the store at 1280 x 720 in headless Chromium (WebGL2 on SwiftShader) and
// natively on the software renderer (bench_render's lit store, shadows high,
// under a virtual display), the build's download size compressed, and the
// time from the page's load to its first store frame.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync, mkdtempSync, rmSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const BUILD = resolve(process.env.SHOPFRONT_WEB_DIR || "../../build-web/bin");
const BENCH_RENDER = resolve(process.env.SHOPFRONT_BENCH_RENDER || "../../build-bench/bin/bench_render");
const SECONDS = Number(process.env.SHOPFRONT_WEB_BENCH_SECONDS || 10);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function downloadSize() {
  let raw = 0, packed = 0;
  for (const f of readdirSync(BUILD)) {
    const p = join(BUILD, f);
    if (!statSync(p).isFile()) continue;
    const bytes = readFileSync(p);
    raw += bytes.length;
    packed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, packed };
}

async function browserFigures() {
  const server = await serve(BUILD);
  const profile = mkdtempSync(join(tmpdir(), "shopfront-bench-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await page.goto(`http://127.0.0.1:${server.address().port}/?scene=MainShopScene`);
    await page.waitForFunction(() => Module.firstFrameAt, { timeout: 120000, polling: 50 });
    const firstFrame = await page.evaluate(() => Module.firstFrameAt);
    await sleep(3000);  // shaders, textures and the navigation mesh settle
    const f0 = await page.evaluate(() => [Module.framesShown, performance.now()]);
    await sleep(SECONDS * 1000);
    const f1 = await page.evaluate(() => [Module.framesShown, performance.now()]);
    return { firstFrame, fps: ((f1[0] - f0[0]) * 1000) / (f1[1] - f0[1]) };
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

function nativeFps() {
  try {
    const out = execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", BENCH_RENDER,
      "--benchmark_filter=BM_StoreFrame/2/", "--benchmark_format=json"],
      { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    const run = JSON.parse(out).benchmarks.find((b) => b.run_type !== "aggregate");
    const ms = run.time_unit === "ms" ? run.real_time : run.real_time / 1e6;
    return 1000 / ms;
  } catch (e) {
    return NaN;
  }
}

const size = downloadSize();
const browser = await browserFigures();
const native = nativeFps();
const row = (k, v) => console.log(k.padEnd(42) + v);
row("download (all files)", `${(size.raw / 1e6).toFixed(2)} MB, ${(size.packed / 1e6).toFixed(2)} MB gzipped`);
row("page load to the first store frame", `${(browser.firstFrame / 1000).toFixed(2)} s`);
row("store at 1280x720, browser (SwiftShader)", `${browser.fps.toFixed(1)} fps`);
row("store at 1280x720, native (llvmpipe)", Number.isNaN(native) ? "not measured (no bench_render)" : `${native.toFixed(1)} fps`);
if (!Number.isNaN(native)) row("browser / native", `${(browser.fps / native).toFixed(2)}`);
