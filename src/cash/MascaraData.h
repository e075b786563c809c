#pragma once
// The date mask of the cash windows' date boxes: only digits, "/", the
// blank and Enter (and "-" where asked) can be typed; Backspace empties the
// whole box; a "/" is added when the text reaches 2 and 5 characters, and
// from the second one on the box takes at most 10 characters. Pasting and
// dropping text into the box are refused, so nothing reaches it that could
// not be typed.
class QLineEdit;

namespace MascaraData {
struct Opcoes {
  bool aceitaHifen = false;
  int tamanhoInicial = 0;  // the box's limit before the second slash (0: none)
  // true: the slash is added only as the text grows to 2 or 5 characters;
  // false: after any change that leaves it exactly 2 or 5 characters long.
  bool soAoCrescer = true;
};
void Instala(QLineEdit* caixa, Opcoes opcoes);
}  // namespace MascaraData
