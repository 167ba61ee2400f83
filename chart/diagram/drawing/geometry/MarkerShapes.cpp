#include "chart/diagram/drawing/geometry/MarkerShapes.h"

namespace {

/// Larger than any page, and small enough for the arithmetic below.
constexpr int kMaxSize = 1 << 20;

Figure Line(std::vector<CPoint> points) {
    return {Figure::Kind::Polyline, std::move(points)};
}

Figure Closed(std::vector<CPoint> points) {
    points.push_back(points.front());
    return {Figure::Kind::Polygon, std::move(points)};
}

std::vector<Figure> WithFlash(std::vector<Figure> figures, int s) {
    figures.push_back(Line({{s / 4, s}, {-s / 4, 0}, {s / 4, 0}, {-s / 4, -s}, {-s / 4, -s / 2}}));
    figures.push_back(Line({{-s / 4, -s}, {s / 4, -6 * (s / 8)}}));
    return figures;
}

std::vector<Figure> WithTerminals(std::vector<Figure> figures, int s) {
    figures.insert(figures.begin(), {Line({{-s, 0}, {-s / 2, 0}}), Line({{s, 0}, {s / 2, 0}})});
    return figures;
}

/// A post with an arrow at its top, which points right for the direction 1 and left for -1.
std::vector<Figure> ZoneArrow(int s, int direction) {
    const CPoint tip = {direction * s, s};
    return {Line({{0, -s}, {0, s}, tip}),
            Line({{direction * (s / 2), s + s / 4}, tip, {direction * (s / 2 - 1), s - s / 4}})};
}

}  // namespace

std::vector<Figure> MarkerFigures(const MarkerStyle& style) {
    const int s = std::clamp(style.size, -kMaxSize, kMaxSize);
    // An equilateral triangle of height 2s: half its side, and the distances from its centre to base and tip.
    const int half = Saturate(s / 0.866);
    const int base = 2 * s / 3;
    const int tip = 4 * s / 3;
    // A pen of even width has no middle, and reaches a unit further to the right and down.
    const int trim = style.lineWidth != 0 && style.lineWidth % 2 == 0 ? 1 : 0;

    // Lines leave out their last pixel, so those of the plus and the cross run out and back.
    switch (style.kind) {
    case MarkerKind::Triangle:
        return {Closed({{-half, -base}, {0, tip}, {half, -base}})};
    case MarkerKind::Circle:
        return {Figure{Figure::Kind::Ellipse, {{-s, s}, {s + 1, -s - 1}}}};
    case MarkerKind::Plus:
        return {Line({{-half, 0}, {half - trim, 0}, {-half, 0}}), Line({{0, half}, {0, trim - half}, {0, half}})};
    case MarkerKind::Square:
        return {Closed({{-s, s}, {s, s}, {s, -s}, {-s, -s}})};
    case MarkerKind::Fault:
        return WithFlash({}, s);
    case MarkerKind::FaultEnd:
        return WithFlash({Line({{s / 2, s}, {-s / 2 - 1, -s - 1}}), Line({{-s / 2, s}, {s / 2 + 1, -s - 1}})}, s);
    case MarkerKind::SwitchOpen:
        return WithTerminals({Line({{-s / 2, 0}, {s / 2, s / 2}})}, s);
    case MarkerKind::SwitchClosed:
        return WithTerminals({Line({{-s / 2, 0}, {2 * (s / 3), s / 3}}), Line({{s / 2, 0}, {s / 2, s / 2}})}, s);
    case MarkerKind::Cross:
        return {Line({{-s, s}, {s, -s}, {-s, s}, {s, -s}}), Line({{s, s}, {-s, -s}, {s, s}, {-s, -s}})};
    case MarkerKind::Diamond:
        return {Closed({{-half, 0}, {0, half}, {half, 0}, {0, -half}})};
    case MarkerKind::TriangleRight:
        return {Closed({{-base, half}, {tip - trim, 0}, {-base, -half}})};
    case MarkerKind::TriangleDown:
        return {Closed({{-half, base}, {0, trim - tip}, {half, base}})};
    case MarkerKind::TriangleLeft:
        return {Closed({{base, half}, {-s, 0}, {base, -half}})};
    case MarkerKind::ZoneBegin:
        return ZoneArrow(s, 1);
    case MarkerKind::ZoneEnd:
        return ZoneArrow(s, -1);
    case MarkerKind::Pennant:
        return {Closed({{0, half}, {2 * s, 0}, {0, -half}})};
    }
    return {};
}
