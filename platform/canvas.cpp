/*
 * Draws fills, pictures and text onto a QImage. Each operation goes through Paint, which applies
 * the clip, runs the drawing and then reports the touched rectangle to the change callback.
 */
#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform {

Canvas::Canvas(QImage* surface) : m_surface(surface) {}

void Canvas::Changed(const QRect& rect) {
    // Cut to the surface but not to m_clip, so the report can cover more than was painted.
    const QRect visible = rect.intersected(m_surface->rect());
    if (m_changed && !visible.isEmpty()) {
        m_changed(visible);
    }
}

// The inner block ends the painter before Changed runs, so the callback sees finished pixels and
// may open its own painter on the surface. An empty clip means no clipping.
template <typename Drawing> void Canvas::Paint(const QRect& changed, Drawing drawing) {
    {
        QPainter painter(m_surface);
        if (!m_clip.isEmpty()) {
            painter.setClipRegion(m_clip);
        }
        drawing(painter);
    }
    Changed(changed);
}

void Canvas::FillRect(const QRect& rect) {
    Paint(rect, [&](QPainter& painter) { painter.fillRect(rect, m_brush); });
}

void Canvas::Draw(int x, int y, const QImage& picture) {
    Paint(QRect(QPoint(x, y), picture.size()), [&](QPainter& painter) {
        // AND is exact on 32-bit surfaces; the picture's alpha plays no part.
        painter.setCompositionMode(m_mode == CopyMode::SrcAnd
                                       ? QPainter::RasterOp_SourceAndDestination
                                       : QPainter::CompositionMode_Source);
        painter.drawImage(x, y, picture);
    });
}

void Canvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(m_font);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    Paint(box, [&](QPainter& painter) {
        painter.setFont(m_font);
        // Text is opaque: the brush covers its whole box first, whatever the copy mode.
        painter.fillRect(box, m_brush);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    });
}

} // namespace platform
