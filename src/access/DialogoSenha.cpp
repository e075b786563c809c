/*
 * Builds the shared body of the name-and-password dialogs into a given window and plays their
 * timed welcome and failure messages. Monta returns the boxes, buttons and message label it
 * created, so each dialog can wire its own actions. The message functions then write to that
 * label, pausing between texts.
 */
#include "DialogoSenha.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialogos.h"
#include "Relogio.h"
#include "TeclasSenha.h"

namespace DialogoSenha {
Partes Monta(QWidget* janela, const Modelo& modelo) {
  janela->setAttribute(Qt::WA_DeleteOnClose);
  Qt::WindowFlags moldura = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (modelo.botaoFechar) moldura |= Qt::WindowCloseButtonHint;
  janela->setWindowFlags(moldura);
  janela->setWindowTitle(modelo.titulo);

  Partes p;
  QFormLayout* campos = nullptr;
  QGroupBox* quadro = nullptr;
  // With no frame caption, the form layout goes straight into the window layout; with one, it
  // lives inside the group box.
  if (modelo.quadro.isEmpty()) {
    campos = new QFormLayout;
  } else {
    quadro = new QGroupBox(modelo.quadro);
    campos = new QFormLayout(quadro);
  }
  for (int i = 0; i < 2; ++i) {
    p.TX[i] = new QLineEdit;
    Dialogos::PintaVerde(p.TX[i]);
    campos->addRow(new QLabel(modelo.rotulos[i]), p.TX[i]);
  }
  // The second box always hides its text; the first hides it only when the model asks.
  p.TX[1]->setEchoMode(QLineEdit::Password);
  if (modelo.ocultaNome) p.TX[0]->setEchoMode(QLineEdit::Password);

  auto* linhaBotoes = new QHBoxLayout;
  for (const QString& rotulo : modelo.botoes) {
    p.botoes.push_back(new QPushButton(rotulo));
    linhaBotoes->addWidget(p.botoes.back());
  }
  p.LblMens = new RotuloMensagem;

  auto* layout = new QVBoxLayout(janela);
  if (quadro)
    layout->addWidget(quadro);
  else
    layout->addLayout(campos);
  layout->addLayout(linhaBotoes);
  layout->addWidget(p.LblMens);

  // Tab goes from the name box to the password box, then through the buttons in the model's order.
  QWidget::setTabOrder(p.TX[0], p.TX[1]);
  QWidget* anterior = p.TX[1];
  for (QPushButton* b : p.botoes) {
    QWidget::setTabOrder(anterior, b);
    anterior = b;
  }

  TeclasSenha::Instala(janela, p.TX[0], p.TX[1], p.LblMens);
  return p;
}

void BoasVindas(RotuloMensagem* mensagem) {
  mensagem->Mostra("Login obteve sucesso!!");
  Pausa(500);
  mensagem->Mostra("Seja Bem-Vindo..");
  Pausa(500);
}

void SenhaInvalida(const std::array<QLineEdit*, 2>& caixas, RotuloMensagem* mensagem) {
  mensagem->Mostra("Senha inválida...");
  Pausa(500);
  mensagem->Mostra("Tente novamente...");
  Pausa(500);
  mensagem->Mostra("Bem-Vindo..");
  // Both boxes are emptied before the name box takes the focus, ready for a new try.
  for (QLineEdit* t : caixas) t->clear();
  caixas[0]->setFocus();
}
}  // namespace DialogoSenha
