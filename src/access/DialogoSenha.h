#pragma once
// The common body of the windows that ask for a name and a password (login,
// supervisor, operator change, password change): the window's frame, the two
// light-green boxes with their labels, the buttons and the message label, in
// tab order, with the password dialogs' key handling; and the messages those
// dialogs show on a good and on a failed login.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;
class RotuloMensagem;

namespace DialogoSenha {
struct Modelo {
  QString titulo;                  // caption of the window
  QString quadro;                  // caption of the frame round the boxes; no frame when empty
  std::array<QString, 2> rotulos;  // labels of the name and the password box
  QStringList botoes;              // button captions, side by side, in tab order
  bool ocultaNome = false;         // the name box shows "*" too
  bool botaoFechar = false;        // the frame has a close box
};

struct Partes {
  std::array<QLineEdit*, 2> TX{};  // 0 name, 1 password
  std::vector<QPushButton*> botoes;
  RotuloMensagem* LblMens = nullptr;
};

// Builds the body into the window (which deletes itself when closed).
Partes Monta(QWidget* janela, const Modelo& modelo);

// "Login obteve sucesso!!", then "Seja Bem-Vindo..", half a second each.
void BoasVindas(RotuloMensagem* mensagem);

// "Senha inválida...", "Tente novamente...", "Bem-Vindo.."; both boxes are
// emptied and the name box takes the focus.
void SenhaInvalida(const std::array<QLineEdit*, 2>& caixas, RotuloMensagem* mensagem);
}  // namespace DialogoSenha
