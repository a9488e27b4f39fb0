"""2D painting helpers for the picture generators: float RGBA layers,
anti-aliased shapes from signed distances, gradients, blur and noise."""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_BOLD_OBLIQUE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"
FONT_CONDENSED_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"


def layer(w, h, color=(0, 0, 0, 0)):
    out = np.zeros((h, w, 4))
    out[:] = color
    return out


def coords(w, h, x0=0.0, y0=0.0):
    """Pixel-centre coordinates (xx, yy) of a w x h area whose corner is (x0, y0)."""
    xs = np.arange(w) + 0.5 + x0
    ys = np.arange(h) + 0.5 + y0
    return np.meshgrid(xs, ys)


def cover(dist):
    """Coverage of a pixel by the inside (dist < 0) of a signed distance."""
    return np.clip(0.5 - dist, 0.0, 1.0)


def sd_round_rect(xx, yy, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r
    qx = np.abs(xx - cx) - hx
    qy = np.abs(yy - cy) - hy
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - r


def sd_circle(xx, yy, cx, cy, r):
    return np.hypot(xx - cx, yy - cy) - r


def sd_ellipse(xx, yy, cx, cy, rx, ry):
    # Approximate distance for ellipses: good enough for edges a pixel wide.
    k = np.hypot((xx - cx) / rx, (yy - cy) / ry)
    return (k - 1.0) * min(rx, ry)


def sd_segment(xx, yy, ax, ay, bx, by, r):
    px, py = xx - ax, yy - ay
    dx, dy = bx - ax, by - ay
    t = np.clip((px * dx + py * dy) / max(dx * dx + dy * dy, 1e-9), 0, 1)
    return np.hypot(px - dx * t, py - dy * t) - r


def fill(dst, alpha, color):
    """Paints a colour (rgb or rgba, or an h x w x 3 array) over dst with coverage alpha."""
    color = np.asarray(color, dtype=float)
    if color.ndim == 1:
        a = alpha * (color[3] if len(color) > 3 else 1.0)
        rgb = color[0:3]
    else:
        a = alpha * (color[..., 3] if color.shape[-1] > 3 else 1.0)
        rgb = color[..., 0:3]
    src = np.zeros(dst.shape)
    src[..., 0:3] = rgb
    src[..., 3] = a
    over(dst, src)


def over(dst, src):
    """dst = src over dst (straight alpha, in place)."""
    # Very small values are flushed to zero: denormal floats make numpy crawl.
    sa = np.where(src[..., 3:4] > 1e-6, src[..., 3:4], 0.0)
    da = np.where(dst[..., 3:4] > 1e-6, dst[..., 3:4], 0.0)
    out_a = sa + da * (1.0 - sa)
    rgb = (src[..., 0:3] * sa + dst[..., 0:3] * da * (1.0 - sa)) / np.maximum(out_a, 1e-9)
    dst[..., 0:3] = np.where(out_a > 0, rgb, dst[..., 0:3])
    dst[..., 3:4] = out_a
    return dst


def paste(dst, src, x, y):
    """Composites src over dst with its top-left corner at (x, y), clipped."""
    h, w = src.shape[0:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, dst.shape[1]), min(y + h, dst.shape[0])
    if x0 >= x1 or y0 >= y1:
        return
    region = dst[y0:y1, x0:x1]
    over(region, src[y0 - y:y1 - y, x0 - x:x1 - x])


def vgradient(h, w, stops):
    """Vertical gradient: stops = [(t, (r, g, b)), ...] with t in 0..1."""
    t = (np.arange(h) + 0.5) / h
    ts = [s[0] for s in stops]
    out = np.zeros((h, w, 3))
    for c in range(3):
        col = np.interp(t, ts, [s[1][c] for s in stops])
        out[..., c] = col[:, None]
    return out


def blur(img, radius):
    """Gaussian blur of a float RGBA layer (premultiplied so that edges stay clean)."""
    if radius <= 0:
        return img.copy()
    pre = img.copy()
    pre[..., 0:3] *= pre[..., 3:4]
    img8 = Image.fromarray(np.round(np.clip(pre, 0, 1) * 255).astype(np.uint8), "RGBA")
    out = np.asarray(img8.filter(ImageFilter.GaussianBlur(radius)), dtype=float) / 255.0
    a = out[..., 3:4]
    out[..., 0:3] = np.where(a > 1e-6, out[..., 0:3] / np.maximum(a, 1e-6), 0.0)
    return out


def paste_shadow(dst, img, x, y, dx, dy, radius, strength, color=(0, 0, 0)):
    """Composites a soft shadow (or glow) of img, placed at (x, y) and offset
    by (dx, dy), over dst; the blur may spread beyond img's own edges."""
    pad = int(math.ceil(3 * radius)) + abs(dx) + abs(dy) + 1
    h, w = img.shape[0:2]
    big = layer(w + 2 * pad, h + 2 * pad)
    big[pad:pad + h, pad:pad + w] = img
    paste(dst, shadow_of(big, dx, dy, radius, strength, color), x - pad, y - pad)


def shadow_of(img, dx, dy, radius, strength, color=(0, 0, 0)):
    sh = np.zeros_like(img)
    sh[..., 0:3] = color
    sh[..., 3] = img[..., 3] * strength
    sh = np.roll(np.roll(sh, dy, axis=0), dx, axis=1)
    return blur(sh, radius)


def periodic_noise(h, w, scale, seed, octaves=4, persistence=0.5):
    """Tileable smooth noise in about -1..1 (filtered white noise, per octave)."""
    rng = np.random.default_rng(seed)
    out = np.zeros((h, w))
    amp, total = 1.0, 0.0
    fy = np.fft.fftfreq(h)[:, None]
    fx = np.fft.fftfreq(w)[None, :]
    f = np.hypot(fx * w, fy * h)
    for k in range(octaves):
        cutoff = scale * (2 ** k)
        spectrum = np.fft.fft2(rng.standard_normal((h, w)))
        spectrum *= np.exp(-(f / cutoff) ** 2)
        layer_ = np.real(np.fft.ifft2(spectrum))
        layer_ /= max(np.abs(layer_).max(), 1e-9)
        out += amp * layer_
        total += amp
        amp *= persistence
    return out / total


def text_layer(text, font_file, size, color, oversample=4, stroke=0, stroke_color=(0, 0, 0, 1),
               gradient=None):
    """Renders text to a float RGBA layer cropped to its ink (with stroke)."""
    font = ImageFont.truetype(font_file, size * oversample)
    bbox = font.getbbox(text, stroke_width=stroke * oversample)
    w = bbox[2] - bbox[0] + 4 * oversample
    h = bbox[3] - bbox[1] + 4 * oversample
    pos = (2 * oversample - bbox[0], 2 * oversample - bbox[1])
    fill_mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(fill_mask).text(pos, text, font=font, fill=255)
    out_w = max(1, w // oversample)
    out_h = max(1, h // oversample)
    fm = np.asarray(fill_mask.resize((out_w, out_h), Image.BOX), dtype=float) / 255.0
    result = layer(out_w, out_h)
    if stroke:
        stroke_mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(stroke_mask).text(pos, text, font=font, fill=255, stroke_width=stroke * oversample,
                                         stroke_fill=255)
        sm = np.asarray(stroke_mask.resize((out_w, out_h), Image.BOX), dtype=float) / 255.0
        fill(result, sm, stroke_color)
    if gradient is not None:
        col = vgradient(out_h, out_w, gradient)
        fill(result, fm, col)
    else:
        fill(result, fm, color)
    return result


def polygon_mask(w, h, points, oversample=4):
    img = Image.new("L", (w * oversample, h * oversample), 0)
    ImageDraw.Draw(img).polygon([(x * oversample, y * oversample) for x, y in points], fill=255)
    return np.asarray(img.resize((w, h), Image.BOX), dtype=float) / 255.0


def to_image(arr):
    return Image.fromarray(np.round(np.clip(arr, 0, 1) * 255).astype(np.uint8), "RGBA")


def from_image(img):
    return np.asarray(img.convert("RGBA"), dtype=float) / 255.0


def resize(arr, w, h):
    pre = arr.copy()
    pre[..., 0:3] *= pre[..., 3:4]
    chans = []
    for c in range(4):
        ch = Image.fromarray(pre[..., c].astype(np.float32), "F").resize((w, h), Image.LANCZOS)
        chans.append(np.asarray(ch))
    out = np.clip(np.stack(chans, axis=-1), 0, 1)
    a = out[..., 3:4]
    out[..., 0:3] = np.where(a > 1e-6, out[..., 0:3] / np.maximum(a, 1e-6), 0.0)
    return np.clip(out, 0, 1)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    a = np.asarray(a, dtype=float)
    b = np.asarray(b, dtype=float)
    t = np.asarray(t, dtype=float)
    if t.ndim > 0:
        t = t[..., None]
    return a + (b - a) * t


def deg(a):
    return a * math.pi / 180.0
