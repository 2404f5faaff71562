// What the game page tells its scripts: its state, and where a control is shown.

// The page's own state (null until the game runs).
export const pageState = (page) => page.evaluate(() => (window.Module && Module.calledRun && Module._et_page_state
  ? JSON.parse(UTF8ToString(Module._et_page_state())) : null));

// Where the game shows the control `name` (null while it is not shown), in page pixels.
export const uiPoint = (page, name) => page.evaluate((n) => {
  if (!(window.Module && Module.calledRun && Module._et_ui_point)) return null;
  const bytes = new TextEncoder().encode(n + '\0'), at = Module._malloc(bytes.length);
  HEAPU8.set(bytes, at);
  const p = JSON.parse(UTF8ToString(Module._et_ui_point(at)));
  Module._free(at);
  return p && { x: p[0] / devicePixelRatio, y: p[1] / devicePixelRatio };
}, name);
