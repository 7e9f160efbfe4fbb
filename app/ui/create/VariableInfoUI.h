#pragma once
// One percentage bar: a title ("Title", localised), a fill ("Fill") and its percentage as text
// ("Percantage Text"), e.g. 37.5%.
#include "app/base/SequinElement.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

class VariableInfoUI : public SequinElement {
public:
    engine::Text* _title = nullptr;
    engine::Text* _percantage = nullptr;
    engine::Image* _fillAmount = nullptr;

    void Init();
    void SetInfo(float percantage);
    void SetInfo(const std::string& title, float percantage);

    // `percantage` as a decimal of at most seven significant digits, without trailing zeros,
    // followed by "%".
    static std::string PercentText(float percantage);
};
