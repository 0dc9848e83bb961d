#include "circle/circle_painting.h"

void PaintCircle(platform::native::Canvas& canvas, CircleGeometry& geometry, std::int32_t n,
                 const QSize& area, const QImage& face) {
    geometry.UpdateGeometry(n, area.width(), area.height(), face.width());
    // The box already has the window's Verdana; the numbers name it again so
    // that they keep it should the box ever get another font.
    canvas.Font().setFamily(QStringLiteral("Verdana"));
    canvas.FillRect(QRect(QPoint(0, 0), area));
    canvas.SetCopyMode(platform::native::CopyMode::SrcAnd);
    for (std::int32_t i = 0; i < n; ++i) {
        const CirclePoint corner = geometry.FaceTopLeft(i);
        canvas.Draw(corner.x, corner.y, face);
        const CirclePoint number = geometry.NumberTopLeft(i);
        canvas.TextOut(number.x, number.y, QString::number(i + 1));
    }
    canvas.SetCopyMode(platform::native::CopyMode::SrcCopy);
}

void DrawFace(platform::native::Canvas& canvas, const CircleGeometry& geometry, std::int32_t i,
              const QImage& picture) {
    const CirclePoint corner = geometry.FaceTopLeft(i);
    canvas.Draw(corner.x, corner.y, picture);
}
