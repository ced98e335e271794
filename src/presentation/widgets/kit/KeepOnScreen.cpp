/*
 * Shifts interface elements back inside their root canvas while remembering where they would be
 * without the shift. Enabled elements register themselves in one list shared by the whole program,
 * which is how the members of a group find each other. On each pass Apply measures the canvas less
 * the margins, takes the shift out of every member's rectangle through BaseBounds, joins the
 * results into one box and hands the shift that box needs to SetShift. World units are used for
 * measuring and the parent's units for storing, so both helpers convert by the parent's scale.
 */
#include "presentation/widgets/kit/KeepOnScreen.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kor::kit {

namespace {

// The enabled elements (not owned; each removes itself when disabled or gone). Main thread only.
std::vector<KeepOnScreen*>& Members() {
    static std::vector<KeepOnScreen*> enabled;
    return enabled;
}

// The walk goes on to the top of the hierarchy and each canvas found replaces the last, so a
// nested canvas never wins over the one around it. Null when there is none.
engine::Canvas* RootCanvasOf(const engine::Transform& transform) {
    engine::Canvas* root = nullptr;
    for (const engine::Transform* t = &transform; t != nullptr; t = t->Parent())
        if (auto* canvas = t->GetGameObject().GetComponent<engine::Canvas>()) root = canvas;
    return root;
}

// Taking the least and greatest of all four corners makes the result independent of their order,
// so a rotated or flipped rectangle still gives left <= right and bottom <= top.
void WorldBounds(const engine::RectTransform& rect, float& left, float& bottom, float& right, float& top) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    left = right = corners[0].x;
    bottom = top = corners[0].y;
    for (const auto& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
}

}  // namespace

// Erasing an element that is not in the list does nothing, so this may follow an ordinary disable.
// It keeps the list from holding a dangling pointer.
KeepOnScreen::~KeepOnScreen() { OnDisable(); }

void KeepOnScreen::OnEnable() {
    if (std::find(Members().begin(), Members().end(), this) == Members().end()) Members().push_back(this);
}

void KeepOnScreen::OnDisable() { std::erase(Members(), this); }

bool KeepOnScreen::BaseBounds(float& left, float& bottom, float& right, float& top) const {
    const auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    WorldBounds(*rect, left, bottom, right, top);
    const engine::Transform* parent = rect->GetTransform().Parent();
    // _shift is in the parent's units, so it is scaled to world units before it is taken out. With
    // a scale of 0.5 and a shift of -40, a right edge now at 980 was placed at 980 + 20 = 1000.
    const engine::Vector3 scale = parent != nullptr ? parent->LossyScale() : engine::Vector3{1, 1, 1};
    left -= _shift.x * scale.x;
    right -= _shift.x * scale.x;
    bottom -= _shift.y * scale.y;
    top -= _shift.y * scale.y;
    return true;
}

void KeepOnScreen::SetShift(engine::Vector2 worldShift) {
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const engine::Transform* parent = rect->GetTransform().Parent();
    const engine::Vector3 scale = parent != nullptr ? parent->LossyScale() : engine::Vector3{1, 1, 1};
    // An axis scaled to zero gets no shift, which avoids a division by zero.
    const engine::Vector2 shift{scale.x != 0 ? worldShift.x / scale.x : 0, scale.y != 0 ? worldShift.y / scale.y : 0};
    const engine::Vector2 at = rect->AnchoredPosition();
    // The old shift is replaced, not added to: at x = 60 with an old shift of -40 and a new one of
    // -10, the element goes to 60 + 40 - 10 = 90. This counts on the position still containing
    // _shift.
    rect->SetAnchoredPosition({at.x - _shift.x + shift.x, at.y - _shift.y + shift.y});
    _shift = shift;
}

void KeepOnScreen::Apply() {
    // Every member places the whole group from the members' unshifted places, so the result is the
    // same whichever member moves it, and however often.
    engine::Canvas* canvas = RootCanvasOf(GetGameObject().GetTransform());
    if (canvas == nullptr || canvas->GetRectTransform() == nullptr) return;
    float screenLeft, screenBottom, screenRight, screenTop;
    WorldBounds(*canvas->GetRectTransform(), screenLeft, screenBottom, screenRight, screenTop);
    // Margins are given in canvas units: a top margin of 100 on a canvas scaled by 0.5 takes 50
    // off in world units.
    const engine::Vector3 unit = canvas->GetRectTransform()->GetTransform().LossyScale();
    screenLeft += _margins.Left * unit.x;
    screenRight -= _margins.Right * unit.x;
    screenBottom += _margins.Bottom * unit.y;
    screenTop -= _margins.Top * unit.y;

    std::vector<KeepOnScreen*> members;
    // An empty group name means the element stands alone, not that all unnamed ones belong
    // together.
    for (KeepOnScreen* member : Members())
        if (member == this || (!_group.empty() && member->_group == _group)) members.push_back(member);
    bool any = false;
    float left = 0, bottom = 0, right = 0, top = 0;
    for (KeepOnScreen* member : members) {
        float l, b, r, t;
        if (!member->BaseBounds(l, b, r, t)) continue;
        if (!any) {
            left = l, bottom = b, right = r, top = t;
            any = true;
        } else {
            left = std::min(left, l), bottom = std::min(bottom, b), right = std::max(right, r), top = std::max(top, t);
        }
    }
    if (!any) return;
    engine::Vector2 shift;
    // The left edge is tested after the right one and wins. On a screen from 0 to 1000, an element
    // from 300 to 1500 first gets -500, which would put its left at -200, so the shift becomes
    // -300 and only the right side sticks out. Vertically the top wins in the same way.
    if (right > screenRight) shift.x = screenRight - right;
    if (left + shift.x < screenLeft) shift.x = screenLeft - left;
    if (bottom < screenBottom) shift.y = screenBottom - bottom;
    if (top + shift.y > screenTop) shift.y = screenTop - top;
    // A zero shift is passed on too, since it takes back an earlier one once the group fits again.
    for (KeepOnScreen* member : members) member->SetShift(shift);
}

}  // namespace kor::kit
