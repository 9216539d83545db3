// The application icon: drawn whole at every size the desktop is given, and in the catalog so the
// generator writes it where the packaging takes it from.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/art/AppIcon.h"
#include "content/art/Catalog.h"

namespace bramblewick::art {
namespace {

TEST(AppIcon, EverySizeIsInTheCatalogAtItsSize) {
    const std::vector<Asset> catalog = CatalogAssets();
    EXPECT_NE(std::find(APP_ICON_SIZES.begin(), APP_ICON_SIZES.end(), 256), APP_ICON_SIZES.end());
    for (int size : APP_ICON_SIZES) {
        const auto found = std::find_if(catalog.begin(), catalog.end(), [size](const Asset& a) { return a.path == AppIconPath(size); });
        ASSERT_NE(found, catalog.end()) << AppIconPath(size);
        EXPECT_EQ(found->width, size);
        EXPECT_EQ(found->height, size);
    }
}

// Nothing touches the edges (a creature's ears cut off by the frame show at once in a menu), and the
// middle is solid. The smaller sizes are this picture shrunk, where a pixel's blur may reach the edge.
TEST(AppIcon, TheTileAndItsCreatureSitInsideTheSquare) {
    for (int size : {256, 128}) {
        SCOPED_TRACE(size);
        const Image icon = DrawAppIcon(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        const int last = size - 1;
        for (int i = 0; i < size; ++i) {
            EXPECT_LT(icon.AlphaAt(i, 0), 0.02f) << "top, x " << i;
            EXPECT_LT(icon.AlphaAt(0, i), 0.02f) << "left, y " << i;
            EXPECT_LT(icon.AlphaAt(last, i), 0.02f) << "right, y " << i;
            EXPECT_LT(icon.AlphaAt(i, last), 0.02f) << "bottom, x " << i;
        }
        EXPECT_GT(icon.AlphaAt(size / 2, size / 2), 0.99f);
        int x0, y0, x1, y1;
        icon.OpaqueBounds(x0, y0, x1, y1, 0.5f);
        // The picture fills the square: only a small margin on every side.
        EXPECT_LE(x0, size / 8);
        EXPECT_LE(y0, size / 8);
        EXPECT_GE(x1, last - size / 8);
        EXPECT_GE(y1, last - size / 8);
    }
}

}  // namespace
}  // namespace bramblewick::art
