"""A small software renderer for the asset generators.

It draws triangle meshes with a depth buffer and per-pixel lighting, in the
game's own conventions (left-handed, row vectors, depth 0..1). The
generators use it to draw the table pieces into 2D pictures (the small
puppet, the ball icon, the previews written next to the build) so that the
pictures match the models.
"""

import math

import numpy as np


def look_at(eye, at, up):
    eye, at, up = (np.asarray(v, dtype=float) for v in (eye, at, up))
    z = at - eye
    z /= np.linalg.norm(z)
    x = np.cross(up, z)
    x /= np.linalg.norm(x)
    y = np.cross(z, x)
    m = np.identity(4)
    m[0:3, 0] = x
    m[0:3, 1] = y
    m[0:3, 2] = z
    m[3, 0:3] = [-np.dot(x, eye), -np.dot(y, eye), -np.dot(z, eye)]
    return m


def perspective(fov_y, aspect, near, far):
    ys = 1.0 / math.tan(fov_y / 2.0)
    xs = ys / aspect
    m = np.zeros((4, 4))
    m[0, 0] = xs
    m[1, 1] = ys
    m[2, 2] = far / (far - near)
    m[2, 3] = 1.0
    m[3, 2] = -near * far / (far - near)
    return m


def orthographic(width, height, near, far):
    m = np.identity(4)
    m[0, 0] = 2.0 / width
    m[1, 1] = 2.0 / height
    m[2, 2] = 1.0 / (far - near)
    m[3, 2] = -near / (far - near)
    return m


def rotation_x(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[1, 0, 0, 0], [0, c, s, 0], [0, -s, c, 0], [0, 0, 0, 1]], dtype=float)


def rotation_y(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, 0, -s, 0], [0, 1, 0, 0], [s, 0, c, 0], [0, 0, 0, 1]], dtype=float)


def rotation_z(a):
    c, s = math.cos(a), math.sin(a)
    return np.array([[c, s, 0, 0], [-s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]], dtype=float)


def translation(x, y, z):
    m = np.identity(4)
    m[3, 0:3] = [x, y, z]
    return m


class Item:
    """One mesh placed in the scene with its material."""

    def __init__(self, verts, tris, world=None, color=(1, 1, 1), texture=None, ambience=0.3,
                 spec_power=0.0, spec_intensity=0.0, tint_alpha=1.0):
        verts = np.asarray(verts, dtype=float)
        world = np.identity(4) if world is None else world
        p = np.hstack([verts[:, 0:3], np.ones((len(verts), 1))]) @ world
        self.positions = p[:, 0:3]
        n = verts[:, 3:6] @ world[0:3, 0:3]
        self.normals = n / np.maximum(np.linalg.norm(n, axis=1, keepdims=True), 1e-12)
        self.uvs = verts[:, 6:8]
        self.tris = np.asarray(tris, dtype=int)
        self.color = np.asarray(color, dtype=float)
        self.texture = texture  # float array h x w x 3 in 0..1, or None
        self.ambience = ambience
        self.spec_power = spec_power
        self.spec_intensity = spec_intensity


def render(items, width, height, view, proj, light_pos, camera_pos, background=(0, 0, 0, 0),
           supersample=3, light_color=(1.0, 1.0, 1.0)):
    """Draws the items; returns an RGBA float image (height x width x 4)."""
    w, h = width * supersample, height * supersample
    depth = np.full((h, w), np.inf)
    item_id = np.full((h, w), -1, dtype=np.int32)
    tri_id = np.zeros((h, w), dtype=np.int32)
    bary = np.zeros((h, w, 3))
    viewproj = view @ proj
    for k, item in enumerate(items):
        clip = np.hstack([item.positions, np.ones((len(item.positions), 1))]) @ viewproj
        wv = clip[:, 3]
        valid = wv > 1e-6
        sx = (clip[:, 0] / np.where(valid, wv, 1.0) * 0.5 + 0.5) * w
        sy = (0.5 - clip[:, 1] / np.where(valid, wv, 1.0) * 0.5) * h
        sz = clip[:, 2] / np.where(valid, wv, 1.0)
        for t, (a, b, c) in enumerate(item.tris):
            if not (valid[a] and valid[b] and valid[c]):
                continue
            xa, xb, xc = sx[a], sx[b], sx[c]
            ya, yb, yc = sy[a], sy[b], sy[c]
            # Front faces are clockwise on screen (y down here, so the signed
            # area is positive for them).
            area = (xb - xa) * (yc - ya) - (xc - xa) * (yb - ya)
            if area <= 1e-9:
                continue
            x0 = max(int(math.floor(min(xa, xb, xc))), 0)
            x1 = min(int(math.ceil(max(xa, xb, xc))), w - 1)
            y0 = max(int(math.floor(min(ya, yb, yc))), 0)
            y1 = min(int(math.ceil(max(ya, yb, yc))), h - 1)
            if x0 > x1 or y0 > y1:
                continue
            px = np.arange(x0, x1 + 1) + 0.5
            py = (np.arange(y0, y1 + 1) + 0.5)[:, None]
            w0 = ((xb - px) * (yc - py) - (xc - px) * (yb - py)) / area
            w1 = ((xc - px) * (ya - py) - (xa - px) * (yc - py)) / area
            w2 = 1.0 - w0 - w1
            inside = (w0 >= 0) & (w1 >= 0) & (w2 >= 0)
            if not inside.any():
                continue
            z = w0 * sz[a] + w1 * sz[b] + w2 * sz[c]
            region = depth[y0:y1 + 1, x0:x1 + 1]
            closer = inside & (z < region) & (z >= 0.0)
            if not closer.any():
                continue
            region[closer] = z[closer]
            item_id[y0:y1 + 1, x0:x1 + 1][closer] = k
            tri_id[y0:y1 + 1, x0:x1 + 1][closer] = t
            # Perspective-correct weights.
            p0, p1, p2 = w0 / wv[a], w1 / wv[b], w2 / wv[c]
            s = p0 + p1 + p2
            bb = bary[y0:y1 + 1, x0:x1 + 1]
            bb[closer] = np.stack([p0 / s, p1 / s, p2 / s], axis=-1)[closer]

    out = np.zeros((h, w, 4))
    out[:] = background
    light_pos = np.asarray(light_pos, dtype=float)
    camera_pos = np.asarray(camera_pos, dtype=float)
    light_color = np.asarray(light_color, dtype=float)
    for k, item in enumerate(items):
        mask = item_id == k
        if not mask.any():
            continue
        tri = item.tris[tri_id[mask]]
        wts = bary[mask]
        pos = np.einsum("ni,nij->nj", wts, item.positions[tri])
        nrm = np.einsum("ni,nij->nj", wts, item.normals[tri])
        nrm /= np.maximum(np.linalg.norm(nrm, axis=1, keepdims=True), 1e-12)
        if item.texture is not None:
            uv = np.einsum("ni,nij->nj", wts, item.uvs[tri])
            th, tw = item.texture.shape[0:2]
            u = (uv[:, 0] % 1.0) * tw
            v = (uv[:, 1] % 1.0) * th
            base = bilinear(item.texture, u, v)
        else:
            base = np.broadcast_to(item.color[0:3], (len(pos), 3))
        to_light = light_pos - pos
        to_light /= np.linalg.norm(to_light, axis=1, keepdims=True)
        diffuse = np.clip(np.einsum("ij,ij->i", nrm, to_light), 0.0, 1.0)
        shade = item.ambience + (1.0 - item.ambience) * diffuse
        color = base * shade[:, None] * light_color
        if item.spec_intensity > 0.0:
            to_eye = camera_pos - pos
            to_eye /= np.linalg.norm(to_eye, axis=1, keepdims=True)
            half = to_light + to_eye
            half /= np.maximum(np.linalg.norm(half, axis=1, keepdims=True), 1e-12)
            spec = np.clip(np.einsum("ij,ij->i", nrm, half), 0.0, 1.0) ** item.spec_power
            color = color + (item.spec_intensity * spec * (diffuse > 0))[:, None]
        out[mask, 0:3] = np.clip(color, 0.0, 1.0)
        out[mask, 3] = 1.0
    if supersample > 1:
        # Average with premultiplied alpha so that edges stay clean.
        premul = out.copy()
        premul[..., 0:3] *= premul[..., 3:4]
        premul = premul.reshape(height, supersample, width, supersample, 4).mean(axis=(1, 3))
        alpha = premul[..., 3:4]
        rgb = np.where(alpha > 0, premul[..., 0:3] / np.maximum(alpha, 1e-9), 0.0)
        out = np.concatenate([rgb, alpha], axis=-1)
    return out


def bilinear(texture, u, v):
    th, tw = texture.shape[0:2]
    u = u - 0.5
    v = v - 0.5
    x0 = np.floor(u).astype(int)
    y0 = np.floor(v).astype(int)
    fx = (u - x0)[:, None]
    fy = (v - y0)[:, None]
    x0m, x1m = x0 % tw, (x0 + 1) % tw
    y0m, y1m = y0 % th, (y0 + 1) % th
    top = texture[y0m, x0m] * (1 - fx) + texture[y0m, x1m] * fx
    bottom = texture[y1m, x0m] * (1 - fx) + texture[y1m, x1m] * fx
    return top * (1 - fy) + bottom * fy
