/*
 * Rewrites the label after each change of the count: from 4, AddLike shows 5; without a label only
 * the count moves.
 */
#include "hudviews/HUDLikesAmount.h"

#include "localization/Localization.h"

namespace kor {

void HUDLikesAmount::Initialize(std::int32_t likes) {
    _likes = likes;
    Show();
}

void HUDLikesAmount::AddLike() {
    ++_likes;
    Show();
}

void HUDLikesAmount::RemoveLike() {
    --_likes;
    Show();
}

void HUDLikesAmount::Show() {
    if (LocalizedText* text = _text.Get()) text->SetLocalizedString(Localization::Integer(_likes));
}

}  // namespace kor
