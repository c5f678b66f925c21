#pragma once
// Translates a window's controls from their tags when a language file is loaded. A widget or
// action carries the dynamic property "tlTag": "<captionNo>T<tooltipNo>" ("-" for none) on
// widgets, the text number alone on menu actions.
class QWidget;

namespace z_Translate {
void TranslateFormControls(QWidget* window);
}
