#pragma once
// A drawing surface in the manner of a device context: a font, a brush, a
// copy mode for pictures (plain copy or bitwise AND) and text written on an
// opaque background. It draws into a 32-bit image; whoever owns the image
// learns of each changed rectangle so that it can show it at once.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <functional>

namespace platform {

enum class CopyMode {
    SrcCopy, // the picture replaces what is under it
    SrcAnd,  // destination := source AND destination, pixel by pixel
};

class Canvas {
public:
    explicit Canvas(QImage* surface);

    QFont& Font() { return m_font; }
    QColor BrushColor() const { return m_brush; }
    void SetBrushColor(const QColor& color) { m_brush = color; }
    CopyMode Mode() const { return m_mode; }
    void SetCopyMode(CopyMode mode) { m_mode = mode; }

    void FillRect(const QRect& rect);
    void Draw(int x, int y, const QImage& picture);
    // Text with its top-left corner at (x, y), black on the brush colour.
    void TextOut(int x, int y, const QString& text);

    // Drawing is confined to this region until it is cleared.
    void SetClip(const QRegion& region) { m_clip = region; }
    void ClearClip() { m_clip = QRegion(); }

    // Called with each rectangle that a drawing operation changed.
    void OnChanged(std::function<void(const QRect&)> changed) { m_changed = std::move(changed); }

private:
    // Draws on the surface within the clip, then reports the changed rectangle.
    template <typename Drawing> void Paint(const QRect& changed, Drawing drawing);
    void Changed(const QRect& rect);

    QImage* m_surface;
    QFont m_font;
    QColor m_brush = Qt::white;
    CopyMode m_mode = CopyMode::SrcCopy;
    QRegion m_clip;
    std::function<void(const QRect&)> m_changed;
};

} // namespace platform
