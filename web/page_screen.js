// The screen of the page: the program's framebuffer on the canvas at the
// largest zoom that fits its room, sharp at any zoom, and on request (the
// Zoom key, or two fingers) larger than its room, the view following the
// selection and moved by a finger. Linked in front of web/page.js, which
// uses it; knows nothing of the program but its frame and its 80 x 25 cells.
// eslint-disable-next-line no-unused-vars
function makeScreen(canvas, onMoved) {
  'use strict';
  // A whole-number zoom is used when it is at least this share of the largest
  // zoom that fits (every pixel a crisp square); below it the picture fills
  // the room, sharp but for the edges of its pixels.
  const WholeZoomShare = 0.9;
  // The Zoom key makes the screen this much larger than its room (a phone's
  // cell of 5 x 12 CSS pixels becomes 15 x 36); two fingers go up to
  // MostMagnified.
  const ZoomedMagnify = 3;
  const MostMagnified = 4;
  // A finger that moves this far before it lifts moves the view and taps
  // nothing.
  const PanSlop = 10;

  let frameWidth = 640;
  let frameHeight = 480;
  let context = null;
  // The frame as the program drew it, one canvas pixel a framebuffer pixel;
  // and the same made larger by a whole number with square pixels, from
  // which the shown canvas is drawn by linear filtering ("sharp bilinear"):
  // every letter keeps every stroke, evenly, at any zoom, below 1 too.
  let source = null;
  let sourceContext = null;
  let enlarged = null;
  let enlargedContext = null;
  let lastFit = '';
  let framed = false;  // the program has drawn a frame: before it, nothing to paint
  let magnify = 1;  // the screen over the largest that fits its room
  let panX = 0;     // CSS pixels of the magnified screen left of and above the room
  let panY = 0;

  // CGA's 200 lines were shown on a 4:3 monitor: each line is shown twice.
  function lineRepeat() { return frameHeight <= 200 ? 2 : 1; }
  function room() { return canvas.parentElement.getBoundingClientRect(); }

  // The zoom in device pixels per framebuffer pixel: the largest that fits
  // the room left beside the keys and tools, whole when a whole number comes
  // near it. Unmagnified the screen is never cut or scrolled.
  function zoomFor(acrossCss, downCss, ratio) {
    const fits = Math.min((acrossCss * ratio) / frameWidth, (downCss * ratio) / (frameHeight * lineRepeat()));
    const whole = Math.floor(fits);
    if (whole >= 1 && whole / fits >= WholeZoomShare) return whole;
    return Math.max(fits, 0.1);
  }

  function fit() {
    if (!context) return;
    const ratio = window.devicePixelRatio || 1;
    const box = room();
    const zoom = zoomFor(box.width, box.height, ratio) * magnify;
    const width = Math.max(1, Math.round(frameWidth * zoom));
    const height = Math.max(1, Math.round(frameHeight * lineRepeat() * zoom));
    const key = [width, height, ratio].join();
    if (key !== lastFit) {
      lastFit = key;
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = width / ratio + 'px';
      canvas.style.height = height / ratio + 'px';
      const whole = Math.max(1, Math.floor(zoom));
      enlarged.width = frameWidth * whole;
      enlarged.height = frameHeight * lineRepeat() * whole;
      enlargedContext = enlarged.getContext('2d', { alpha: false });
      context = canvas.getContext('2d', { alpha: false });
      paint();
    }
    place();
  }

  function paint() {
    if (!context || !framed) return;
    // At a whole zoom the frame goes onto the canvas at once, square pixels
    // and all: one copy instead of two.
    if (enlarged.width === canvas.width && enlarged.height === canvas.height) {
      context.imageSmoothingEnabled = false;
      context.drawImage(source, 0, 0, canvas.width, canvas.height);
      return;
    }
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(source, 0, 0, enlarged.width, enlarged.height);
    const exact = enlarged.width === canvas.width && enlarged.height === canvas.height;
    context.imageSmoothingEnabled = !exact;
    context.imageSmoothingQuality = 'high';
    context.drawImage(enlarged, 0, 0, canvas.width, canvas.height);
  }

  // Magnified, the screen stands where the view has been moved, never
  // beyond its edges; a magnified screen narrower or lower than its room
  // stands in its middle that way.
  function place() {
    const zoomed = magnify > 1;
    canvas.parentElement.classList.toggle('zoomed', zoomed);
    if (!zoomed) {
      panX = panY = 0;
      canvas.style.left = canvas.style.top = '';
    } else {
      const box = room();
      const width = parseFloat(canvas.style.width);
      const height = parseFloat(canvas.style.height);
      panX = width <= box.width ? (width - box.width) / 2 : Math.min(Math.max(panX, 0), width - box.width);
      panY = height <= box.height ? (height - box.height) / 2 : Math.min(Math.max(panY, 0), height - box.height);
      canvas.style.left = -panX + 'px';
      canvas.style.top = -panY + 'px';
    }
    if (onMoved) onMoved();
  }

  // ---- Magnified ----

  // The view goes to the cells (column, row, width) when they are not all in
  // sight, with the cells in its middle; a selection wider than the view
  // shows its start.
  function follow(column, row, width) {
    if (magnify === 1 || !column) return;
    const box = room();
    const perColumn = parseFloat(canvas.style.width) / 80;
    const perRow = parseFloat(canvas.style.height) / 25;
    const left = (column - 1) * perColumn;
    const right = left + Math.max(1, width) * perColumn;
    const top = (row - 1) * perRow;
    const bottom = top + perRow;
    if (left < panX || right > panX + box.width) {
      panX = right - left <= box.width ? (left + right - box.width) / 2 : left - perColumn;
    }
    if (top < panY || bottom > panY + box.height) panY = (top + bottom - box.height) / 2;
    place();
  }

  // The point (x, y) of the page keeps the part of the screen under it.
  function setMagnify(value, x, y) {
    const box = room();
    const shown = canvas.getBoundingClientRect();
    const shareX = shown.width ? (x - shown.left) / shown.width : 0.5;
    const shareY = shown.height ? (y - shown.top) / shown.height : 0.5;
    magnify = Math.min(MostMagnified, Math.max(1, value));
    if (magnify < 1.05) magnify = 1;
    const ratio = window.devicePixelRatio || 1;
    const zoom = zoomFor(box.width, box.height, ratio) * magnify;
    panX = (shareX * frameWidth * zoom) / ratio - (x - box.left);
    panY = (shareY * frameHeight * lineRepeat() * zoom) / ratio - (y - box.top);
    fit();
  }

  // Two fingers magnify, one finger moves a magnified screen. The click that
  // ends either is no tap.
  const fingers = new Map();
  let pinch = null;
  let moved = false;

  function spread() {
    const [a, b] = [...fingers.values()];
    return { distance: Math.hypot(a.x - b.x, a.y - b.y) || 1, x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  }

  function onPointerDown(event) {
    if (event.pointerType !== 'touch') return;
    fingers.set(event.pointerId, { x: event.clientX, y: event.clientY, startX: event.clientX, startY: event.clientY });
    if (fingers.size === 1) moved = false;
    if (fingers.size === 2) {
      pinch = { distance: spread().distance, magnify };
      moved = true;
    }
  }

  function onPointerMove(event) {
    const finger = fingers.get(event.pointerId);
    if (!finger) return;
    const dx = event.clientX - finger.x;
    const dy = event.clientY - finger.y;
    finger.x = event.clientX;
    finger.y = event.clientY;
    if (pinch && fingers.size >= 2) {
      const now = spread();
      setMagnify(pinch.magnify * (now.distance / pinch.distance), now.x, now.y);
      return;
    }
    if (magnify === 1) return;
    if (!moved) {
      if (Math.hypot(finger.x - finger.startX, finger.y - finger.startY) < PanSlop) return;
      moved = true;
      panX -= finger.x - finger.startX - dx;
      panY -= finger.y - finger.startY - dy;
    }
    panX -= dx;
    panY -= dy;
    place();
  }

  function onPointerUp(event) {
    fingers.delete(event.pointerId);
    if (fingers.size < 2) pinch = null;
  }

  return {
    start(width, height) {
      frameWidth = width;
      frameHeight = height;
      source = document.createElement('canvas');
      source.width = width;
      source.height = height;
      sourceContext = source.getContext('2d', { alpha: false });
      enlarged = document.createElement('canvas');
      context = canvas.getContext('2d', { alpha: false });
      for (const name of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
        canvas.addEventListener(name, name === 'pointerdown' ? onPointerDown : name === 'pointermove' ? onPointerMove : onPointerUp);
      }
      fit();
    },
    show(pointer, width, height) {
      if (!sourceContext) return;
      const bytes = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
      sourceContext.putImageData(new ImageData(bytes, width, height), 0, 0);
      framed = true;
      paint();
    },
    fit,
    follow,
    // The Zoom key: magnified around the selection (column, row, width;
    // column 0 for none: the middle), or back to the whole screen.
    toggleZoom(column, row, width) {
      const box = room();
      setMagnify(magnify > 1 ? 1 : ZoomedMagnify, box.left + box.width / 2, box.top + box.height / 2);
      follow(column, row, width);
    },
    zoomed: () => magnify > 1,
    // True for the click that ends a move of the view or a pinch, once.
    endsGesture() {
      const was = moved;
      moved = false;
      return was && fingers.size === 0;
    },
    frameWidth: () => frameWidth,
    frameHeight: () => frameHeight,
    lineRepeat,
    // The framebuffer pixel (x, y) as the program drew it: [R, G, B].
    framePixel: (x, y) => Array.from(sourceContext.getImageData(x, y, 1, 1).data.slice(0, 3)),
  };
}
