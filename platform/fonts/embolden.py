# Makes a true bold face from Wine's bold Tahoma clone, whose glyphs are the regular outlines set
# in the bold advance widths. Each outline is emboldened, moved to the middle of the room its
# bold advance adds, and keeps that advance, so bold text keeps its width.
#
# Emboldening narrows every gap between a glyph's parts and every counter. So the parts are put
# back apart afterwards: a part above or below another (the dot of "i" or of "!", an accent) is
# squeezed off it, a part beside another (a tick of '"') moves away from it. A glyph whose
# counters would still close (the eye of "e", the opening of "a") is emboldened less: first its
# horizontal stems, then its vertical ones too; as a last resort it keeps its regular weight.
#
# Usage: fontforge -quiet -lang=py -script embolden.py BOLD.ttf REGULAR.ttf OUT.ttf
import collections
import math
import multiprocessing
import sys

import fontforge
import psMat

# What vertical and horizontal stems grow by, in font units of 2048 to the em, boldest first.
# Horizontal stems grow less, as in a drawn bold face.
WEIGHTS = [(120, 80), (120, 40), (120, 20), (90, 20), (60, 20), (30, 10)]
# A gap or a counter may narrow to this share of its width, but need not stay wider than
# ENOUGH. A gap narrower than FLOOR, about a pixel at the smallest size the windows use (11
# pixels to the em), is put back a little wider than it was, as darker strokes need more room to
# stay apart on screen.
KEEP = 0.75
ENOUGH = 300
FLOOR = 190
LIFT = 40
# Emboldened this much more, a glyph must still have its counters and no more: otherwise a
# narrow opening is about to close (the hook of "ç"), and does so on screen.
CHANNELS = (40, 60, 80)
SPECK = 16  # contours narrower than this are loops that emboldening leaves where strokes meet


class Flattener:
    """A pen that turns a contour into a polygon."""

    def __init__(self):
        self.points = []

    def moveTo(self, p):
        self.points.append(p)

    def lineTo(self, p):
        self.points.append(p)

    def curveTo(self, *points):
        (x0, y0), (x1, y1), (x2, y2), (x3, y3) = self.points[-1], *points
        for i in range(1, 9):
            t = i / 8
            u = 1 - t
            a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
            self.points.append((a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3))

    def closePath(self):
        pass

    endPath = closePath


def polygon(contour):
    pen = Flattener()
    contour.draw(pen)
    return pen.points


def edges(points):
    return zip(points, points[1:] + points[:1])


def area(points):
    """Negative for the clockwise outer contours, positive for holes."""
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in edges(points)) / 2


def inside(point, points):
    x, y = point
    odd = False
    for (x0, y0), (x1, y1) in edges(points):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            odd = not odd
    return odd


def bounds(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def middle(box):
    x0, y0, x1, y1 = box
    return (x0 + x1) / 2, (y0 + y1) / 2


def dense(points, step=16):
    """The polygon's outline as points no farther apart than the step."""
    out = []
    for p, q in edges(points):
        n = max(1, math.ceil(math.dist(p, q) / step))
        out.extend((p[0] + (q[0] - p[0]) * i / n, p[1] + (q[1] - p[1]) * i / n) for i in range(n))
    return out


def nearest(a, b, reach):
    """How close two outlines given as close-set points come, up to reach, and where."""
    def near(points, box):
        x0, y0, x1, y1 = box
        return [(x, y) for x, y in points
                if x0 - reach <= x <= x1 + reach and y0 - reach <= y <= y1 + reach]

    a, b = near(a, bounds(b)), near(b, bounds(a))
    if not a or not b:
        return reach, None, None
    squared, p, q = min(((px - qx) ** 2 + (py - qy) ** 2, (px, py), (qx, qy))
                        for px, py in a for qx, qy in b)
    return min(reach, math.sqrt(squared)), p, q


def distance(a, b, reach):
    return nearest(a, b, reach)[0]


def kept_gap(gap):
    """How wide a gap between two parts is put back to."""
    return min(ENOUGH, max(KEEP * gap, min(gap + LIFT, FLOOR)))


class Part:
    """An outer contour with the holes inside it."""

    def __init__(self, contour, points):
        self.contours = [contour]
        self.points = dense(points)
        self.box = bounds(points)

    def copy(self):
        out = Part.__new__(Part)
        out.contours, out.points, out.box = list(self.contours), self.points, self.box
        return out

    def extent(self, axis):
        return self.box[axis + 2] - self.box[axis]

    def transform(self, matrix):
        a, b, c, d, e, f = matrix
        self.contours = [contour.dup() for contour in self.contours]
        for contour in self.contours:
            contour.transform(matrix)
        self.points = [(a * x + c * y + e, b * x + d * y + f) for x, y in self.points]
        self.box = bounds(self.points)

    def give_back(self, axis, high, amount, slide):
        """Moves the part's low or high edge along the axis (0 across, 1 upright) inwards by the
        amount: slides the whole part, or squeezes it towards its other edge."""
        low, top = self.box[axis], self.box[axis + 2]
        if slide:
            step = -amount if high else amount
            self.transform(psMat.translate(step, 0) if axis == 0 else psMat.translate(0, step))
            return
        fixed = low if high else top
        factor = (top - low - amount) / (top - low)
        to = psMat.translate(fixed, 0) if axis == 0 else psMat.translate(0, fixed)
        back = psMat.translate(-fixed, 0) if axis == 0 else psMat.translate(0, -fixed)
        scale = psMat.scale(factor, 1) if axis == 0 else psMat.scale(1, factor)
        self.transform(psMat.compose(psMat.compose(back, scale), to))


def cleaned(layer):
    """The layer without overlaps and without specks."""
    layer = layer.dup()
    layer.removeOverlap()
    kept = fontforge.layer()
    for contour in layer:
        x0, y0, x1, y1 = contour.boundingBox()
        if min(x1 - x0, y1 - y0) >= SPECK:
            kept += contour
    return kept


class Shape:
    """A glyph's separate parts and the bounding boxes of its counters."""

    def __init__(self, layer=None):
        self.parts = []
        self.counters = []
        holes = []
        for contour in cleaned(layer) if layer is not None else []:
            points = polygon(contour)
            if area(points) < 0:
                self.parts.append(Part(contour, points))
            else:
                holes.append((contour, points))
        self.counters = [bounds(points) for _, points in holes]
        for contour, points in holes:
            around = [part for part in self.parts if inside(points[0], part.points)]
            if around:
                min(around, key=lambda part: -area(part.points)).contours.append(contour)

    @staticmethod
    def joined(shapes):
        """The shapes drawn together, their parts kept apart even where they overlap."""
        out = Shape()
        for shape in shapes:
            out.parts += shape.parts
            out.counters += shape.counters
        return out

    def layer(self):
        out = fontforge.layer()
        for part in self.parts:
            for contour in part.contours:
                out += contour
        return out

    def matched(self, other):
        """Other's parts in the order of this shape's parts, or None where they differ."""
        if len(other.parts) != len(self.parts):
            return None
        order = [min(other.parts, key=lambda p: math.dist(middle(p.box), middle(part.box)))
                 for part in self.parts]
        return order if len(set(map(id, order))) == len(order) else None

    def keeps(self, bold):
        """Whether the bold shape has the same parts and counters, far enough apart and open."""
        order = self.matched(bold)
        if order is None or len(bold.counters) != len(self.counters):
            return False
        for i, a in enumerate(self.parts):
            for j in range(i + 1, len(self.parts)):
                gap = distance(a.points, self.parts[j].points, ENOUGH / KEEP)
                if distance(order[i].points, order[j].points, ENOUGH) < min(KEEP * gap, ENOUGH):
                    return False
        for box in self.counters:
            x0, y0, x1, y1 = min(bold.counters, key=lambda c: math.dist(middle(box), middle(c)))
            for was, now in ((box[2] - box[0], x1 - x0), (box[3] - box[1], y1 - y0)):
                if now < min(KEEP * was, ENOUGH):
                    return False
        return True


def spaced(original, bold):
    """The bold shape with its parts put back apart. Where emboldening brought a part closer to
    one below it or beside it than they are to stay, the two give back the shortfall on the edges
    that face each other: each what it grew there, and the smaller, where slanting strokes came
    closer without growing that way, up to a quarter of its extent more. Parts one above the
    other are squeezed; side by side, the smaller part slides away unless it has neighbours on
    both sides."""
    order = original.matched(bold)
    if order is None:
        return bold
    # (upper or right part, lower or left part, axis, the gap they are to keep): parts lie one
    # above the other where their nearest points do, or where slanting strokes come nearest,
    # where the parts do
    pairs = []
    for i, a in enumerate(original.parts):
        for j, b in enumerate(original.parts[i + 1:], i + 1):
            gap, p, q = nearest(a.points, b.points, ENOUGH)
            if gap >= ENOUGH:
                continue
            dx, dy = abs(q[0] - p[0]), abs(q[1] - p[1])
            if max(dx, dy) < 1.5 * min(dx, dy):  # slanting: go by where the parts lie
                dx, dy = (abs(middle(a.box)[k] - middle(b.box)[k]) for k in (0, 1))
            axis = int(dy > dx)
            high, low = (i, j) if middle(a.box)[axis] > middle(b.box)[axis] else (j, i)
            pairs.append((high, low, axis, kept_gap(gap)))
    beside = [{i for i, _, axis, _ in pairs if axis == 0}, {j for _, j, axis, _ in pairs
                                                            if axis == 0}]
    squeezed = beside[0] & beside[1]
    size = [part.extent(0) * part.extent(1) for part in original.parts]
    parts = [part.copy() for part in order]
    given = collections.Counter()  # by part and edge, numbered as in a bounding box
    for _ in range(3):
        for i, j, axis, need in pairs:
            short = need + 2 - distance(parts[i].points, parts[j].points, need + 2)
            if short < 1:
                continue
            room_i = max(0, original.parts[i].box[axis] - order[i].box[axis]) - given[i, axis]
            room_j = max(0, order[j].box[axis + 2] - original.parts[j].box[axis + 2]) - \
                given[j, axis + 2]
            if size[i] <= size[j]:
                room_i += original.parts[i].extent(axis) / 4
            else:
                room_j += original.parts[j].extent(axis) / 4
            give_j = max(0, min(room_j, short / 2))
            give_i = max(0, min(room_i, short - give_j))
            give_j = max(0, min(room_j, short - give_i))
            given[i, axis] += give_i
            given[j, axis + 2] += give_j
            if give_i > 0:
                slide = axis == 0 and i not in squeezed and size[i] <= size[j]
                parts[i].give_back(axis, False, give_i, slide)
            if give_j > 0:
                slide = axis == 0 and j not in squeezed and size[j] <= size[i]
                parts[j].give_back(axis, True, give_j, slide)
    out = Shape()
    out.parts, out.counters = parts, bold.counters
    return out


def emboldened(layer, vertical, horizontal):
    """The outline with its vertical stems grown by one amount and its horizontal ones by
    another: emboldening it stretched upright thickens its horizontal stems less."""
    stretch = vertical / horizontal
    scratch.foreground = layer
    scratch.transform(psMat.scale(1, stretch))
    scratch.changeWeight(vertical, "LCG", 0, 0, "squish")
    scratch.transform(psMat.scale(1, 1 / stretch))
    return scratch.foreground


def bold_shape(original, weight):
    vertical, horizontal = weight
    return Shape(spaced(original, Shape(emboldened(original.outline, vertical, horizontal))).layer())


def closes(original, weight):
    """Whether emboldening more would close an opening or open a counter."""
    for more in CHANNELS:
        bolder = bold_shape(original, (weight[0] + more, weight[1] + more))
        if original.matched(bolder) and len(bolder.counters) != len(original.counters):
            return True
    return False


def choose_weight(name):
    """The index of the boldest weight the glyph keeps its shape at, or None."""
    original = originals[name]
    for index, weight in enumerate(WEIGHTS):
        if original.keeps(bold_shape(original, weight)) and not closes(original, weight):
            return index
    return None


def choose_composite(name):
    """For a glyph made of references: True where it keeps its shape as it is, False where its
    parts put back apart do, else the weight to embolden it anew at."""
    glyph = font[name]
    original = originals[name]
    if original.keeps(Shape(decomposed(glyph))):
        return True
    drawn = Shape.joined(Shape(transformed(decomposed(font[ref]), matrix))
                         for ref, matrix, *_ in glyph.references)
    if original.keeps(Shape(spaced(original, drawn).layer())):
        return False
    return choose_weight(name)


def transformed(layer, matrix):
    layer = layer.dup()
    layer.transform(matrix)
    return layer


def decomposed(glyph):
    """The glyph's outline with the glyphs it refers to drawn in."""
    scratch.clear()
    scratch.foreground = glyph.foreground
    for name, matrix, *_ in glyph.references:
        scratch.addReference(name, matrix)
    scratch.unlinkRef()
    return scratch.foreground.dup()


def chosen(choose, names):
    """What choose says for each name, worked out in processes forked off this one, or in this
    one where processes cannot share work (no /dev/shm)."""
    try:
        pool = multiprocessing.get_context("fork").Pool()
    except OSError:
        return {name: choose(name) for name in names}
    with pool:
        return dict(zip(names, pool.map(choose, names, chunksize=1)))


def embolden(glyph, index):
    original = originals[glyph.glyphname]
    if index is None:
        glyph.foreground = original.outline
    else:
        glyph.foreground = bold_shape(original, WEIGHTS[index]).layer()


bold_path, regular_path, out_path = sys.argv[1:4]

regular = fontforge.open(regular_path)
regular_widths = {g.glyphname: g.width for g in regular.glyphs()}
regular.close()

font = fontforge.open(bold_path)
# Emboldening works on cubic outlines; the TrueType output is quadratic again.
font.is_quadratic = False
widths = {g.glyphname: g.width for g in font.glyphs()}
glyphs = list(font.glyphs())
scratch = font.createChar(-1, "pelm.scratch")
originals = {}
for glyph in glyphs:
    # Some of Wine's outlines run the wrong way round, which emboldening would thin; a few hold
    # hundreds of points, which make emboldening take seconds.
    outline = glyph.foreground
    if any(len(contour) > 200 for contour in outline):
        outline.simplify(1)
    outline.correctDirection()
    glyph.foreground = outline
    outline = decomposed(glyph)
    originals[glyph.glyphname] = Shape(outline)
    originals[glyph.glyphname].outline = outline

# Outlines first; a glyph made of references to them that does not keep its shape has its parts
# put back apart, or else is drawn in full and emboldened on its own.
simple = [g.glyphname for g in glyphs if g.foreground and not g.references]
for name, index in chosen(choose_weight, simple).items():
    embolden(font[name], index)
composite = [g.glyphname for g in glyphs if g.references]
for name, choice in chosen(choose_composite, composite).items():
    if choice is True:
        continue
    glyph = font[name]
    if choice is False:
        drawn = Shape.joined(Shape(transformed(decomposed(font[ref]), matrix))
                             for ref, matrix, *_ in glyph.references)
        glyph.references = ()
        glyph.foreground = Shape(spaced(originals[name], drawn).layer()).layer()
    else:
        glyph.references = ()
        embolden(glyph, choice)
font.removeGlyph(scratch)

for glyph in glyphs:
    width = widths[glyph.glyphname]
    extra = width - regular_widths.get(glyph.glyphname, width)
    if extra and glyph.foreground:
        glyph.transform((1, 0, 0, 1, extra / 2, 0))
    glyph.width = width

# The face is a modified copy of an LGPL font: say so in its names.
font.fontname = "WineTahomaBold-Emboldened"
font.appendSFNTName("English (US)", "SubFamily", "Bold")
font.appendSFNTName("English (US)", "UniqueID", "Wine Tahoma Bold, emboldened")
font.appendSFNTName("English (US)", "Descriptor",
                    "Wine's Tahoma Bold clone with its outlines emboldened, made when PelmUtil "
                    "is built.")
font.generate(out_path)
