// Layout groups: they move their children's rectangles, and the walk draws them where they were put.
#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Rect Content(const Rect& own, const Padding& padding) {
    return {own.X + padding.Left, own.Y + padding.Bottom, own.Width - padding.Left - padding.Right,
            own.Height - padding.Bottom - padding.Top};
}

// The children a layout places: active, with a rectangle of their own.
RectTransform* Placed(const GameObject& child) {
    return child.ActiveSelf() ? child.GetComponent<RectTransform>() : nullptr;
}

// The child's size as its anchors and size delta give it inside own.
Vec2 SizeIn(const RectTransform& child, const Rect& own) {
    // Anchors spanning 0 to 1 in a width of 300 with a delta of -20 give 280. Put then collapses
    // the anchors and stores 280 as the delta, so later runs get 280 back even if own has changed.
    return {(child.AnchorMax.X - child.AnchorMin.X) * own.Width + child.SizeDelta.X,
            (child.AnchorMax.Y - child.AnchorMin.Y) * own.Height + child.SizeDelta.Y};
}

// Anchors at own's lower-left corner, so the anchored position is simply where the pivot goes.
void Put(RectTransform& child, const Rect& own, const Rect& target) {
    child.AnchorMin = child.AnchorMax = {0, 0};
    child.SizeDelta = {target.Width, target.Height};
    // With own.X 10, a target at X 30 that is 100 wide and a pivot of 0.5, the position is 30 + 50
    // - 10 = 70.
    child.AnchoredPosition = {target.X + child.Pivot.X * target.Width - own.X, target.Y + child.Pivot.Y * target.Height - own.Y};
}

} // namespace

void HorizontalLayout::Arrange(const Rect& own) {
    const GameObject& owner = Owner();
    Rect content = Content(own, Padding);
    float total = 0;
    int count = 0;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        if (RectTransform* child = Placed(owner.Child(i))) {
            total += SizeIn(*child, own).X;
            ++count;
        }
    if (count == 0) return;
    total += Spacing * static_cast<float>(count - 1);
    // The row is aligned as one block: three children of 50 with spacing 10 take 170, so centred
    // in a content width of 300 they start 65 in.
    float x = AlignIn(content, {total, 0}, ChildAlignment).X;
    for (std::size_t k = 0; k < owner.ChildCount(); ++k) {
        // x still grows from the left, so walking the children backwards puts the first one
        // rightmost.
        std::size_t i = RightToLeft ? owner.ChildCount() - 1 - k : k;
        RectTransform* child = Placed(owner.Child(i));
        if (!child) continue;
        Vec2 size = SizeIn(*child, own);
        Put(*child, own, {x, AlignIn(content, size, ChildAlignment).Y, size.X, size.Y});
        x += size.X + Spacing;
    }
}

void GridLayout::Arrange(const Rect& own) {
    const GameObject& owner = Owner();
    int count = 0;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        if (Placed(owner.Child(i))) ++count;
    if (count == 0) return;
    Rect content = Content(own, Padding);
    Vec2 step = CellSize + Spacing;
    // The last column needs no spacing after it, so one Spacing is added to the width: 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. A step that is not positive cannot
    // be divided by and puts all children in one row.
    int columns = ColumnCount > 0 ? ColumnCount
                  : step.X > 0   ? std::max(1, static_cast<int>(std::floor((content.Width + Spacing.X) / step.X)))
                                 : count;
    int used = std::min(columns, count);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (count + columns - 1) / columns;
    Vec2 block{used * step.X - Spacing.X, rows * step.Y - Spacing.Y};
    Rect area = AlignIn(content, block, ChildAlignment);
    bool fromRight = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
    bool fromBottom = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;
    int n = 0;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        RectTransform* child = Placed(owner.Child(i));
        if (!child) continue;
        int column = n % columns, row = n / columns;
        ++n;
        // Mirrored within the columns in use, so a short last row leaves its gap on the left.
        if (fromRight) column = used - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        float top = area.Max().Y - static_cast<float>(row) * step.Y;
        Put(*child, own, {area.X + static_cast<float>(column) * step.X, top - CellSize.Y, CellSize.X, CellSize.Y});
    }
}

} // namespace engine
