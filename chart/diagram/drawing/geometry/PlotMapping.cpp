/*
 * Linearizes both ends of the axis once; m_scale must be declared before m_start and m_span,
 * because Linearize reads it.
 */
#include "chart/diagram/drawing/geometry/PlotMapping.h"

CAxisMapping::CAxisMapping(const AxisScale& scale, int first, int last, double unitFactor)
    : m_scale(scale),
      m_unitFactor(unitFactor),
      m_first(first),
      m_pixels(SubtractCoordinates(last, first)),
      m_start(Linearize(scale.min)),
      m_span(Linearize(scale.max) - m_start) {}
