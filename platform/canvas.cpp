#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform {

Canvas::Canvas(QImage* surface) : m_surface(surface) {}

void Canvas::Changed(const QRect& rect) {
    const QRect visible = rect.intersected(m_surface->rect());
    if (m_changed && !visible.isEmpty()) {
        m_changed(visible);
    }
}

void Canvas::FillRect(const QRect& rect) {
    {
        QPainter painter(m_surface);
        if (!m_clip.isEmpty()) {
            painter.setClipRegion(m_clip);
        }
        painter.fillRect(rect, m_brush);
    }
    Changed(rect);
}

void Canvas::Draw(int x, int y, const QImage& picture) {
    {
        QPainter painter(m_surface);
        if (!m_clip.isEmpty()) {
            painter.setClipRegion(m_clip);
        }
        // AND is exact on 32-bit surfaces; the picture's alpha plays no part.
        painter.setCompositionMode(m_mode == CopyMode::SrcAnd
                                       ? QPainter::RasterOp_SourceAndDestination
                                       : QPainter::CompositionMode_Source);
        painter.drawImage(x, y, picture);
    }
    Changed(QRect(QPoint(x, y), picture.size()));
}

void Canvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(m_font);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    {
        QPainter painter(m_surface);
        if (!m_clip.isEmpty()) {
            painter.setClipRegion(m_clip);
        }
        painter.setFont(m_font);
        painter.fillRect(box, m_brush);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    Changed(box);
}

} // namespace platform
