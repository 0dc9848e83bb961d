#include "circle/circle_painting.h"

void PaintCircle(platform::Canvas& canvas, CircleGeometry& geometry, std::int32_t n,
                 platform::Size area, const platform::Picture& face) {
    geometry.UpdateGeometry(n, area.width, area.height, face.width);
    // The box already has the window's Verdana; the numbers name it again so
    // that they keep it should the box ever get another font.
    canvas.GetFont().name = u"Verdana";
    canvas.FillRect({0, 0, area.width, area.height});
    canvas.SetCopyMode(platform::CopyMode::SrcAnd);
    for (std::int32_t i = 0; i < n; ++i) {
        const CirclePoint corner = geometry.FaceTopLeft(i);
        canvas.Draw(corner.x, corner.y, face);
        const CirclePoint number = geometry.NumberTopLeft(i);
        canvas.TextOut(number.x, number.y, platform::ToText(i + 1));
    }
    canvas.SetCopyMode(platform::CopyMode::SrcCopy);
}

void DrawFace(platform::Canvas& canvas, const CircleGeometry& geometry, std::int32_t i,
              const platform::Picture& picture) {
    const CirclePoint corner = geometry.FaceTopLeft(i);
    canvas.Draw(corner.x, corner.y, picture);
}
