/*
 * Base class for the windows that take a cash amount. The constructor builds the layout, wires the
 * signals, places the window, reconnects to the database, and leaves Confirma disabled with the
 * focus in the amount box. Subclasses supply cmdConfirma_Click and use FormataValor and
 * MostraFalha from it. txtValor_Change keeps Confirma enabled only while the box holds text.
 */
#include "JanelaValorCaixa.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AuxJanelas.h"
#include "Cadastro.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "GravaErros.h"
#include "Moeda.h"

JanelaValorCaixa::JanelaValorCaixa(const QString& titulo, bool imprimePorPadrao, int altura) {
  AuxJanelas::Moldura(this, titulo, false);

  fraValor = new QGroupBox(QStringLiteral("Digite o valor"), this);
  txtValor = new QLineEdit(fraValor);
  txtValor->setObjectName(QStringLiteral("txtValor"));
  txtValor->setAlignment(Qt::AlignCenter);
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(11.25);
  f.setBold(true);
  txtValor->setFont(f);
  Dialogos::PintaVerde(txtValor);
  Cadastros::CampoDinheiro(txtValor);
  auto* lv = new QVBoxLayout(fraValor);
  lv->addWidget(txtValor);

  ChkImprime = new QCheckBox(QStringLiteral("Imprimir Comprovante"), this);
  ChkImprime->setChecked(imprimePorPadrao);
  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
  cmdSair = new QPushButton(QStringLiteral("&Sair"), this);

  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdConfirma);
  botoes->addWidget(cmdSair);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(fraValor);
  tudo->addWidget(ChkImprime);
  tudo->addLayout(botoes);

  // The Tab order runs from the amount to the check box and then to the buttons, whatever the
  // layout order.
  setTabOrder(txtValor, ChkImprime);
  setTabOrder(ChkImprime, cmdConfirma);
  setTabOrder(cmdConfirma, cmdSair);

  // textChanged also fires when FormataValor calls setText, so the button state follows every
  // change of the box.
  connect(txtValor, &QLineEdit::textChanged, this, [this] { txtValor_Change(); });
  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdSair, &QPushButton::clicked, this, [this] { close(); });
  AuxJanelas::PreVisualizaTeclas(this, this);

  // Loading: place, reconnect, Confirma disabled until an amount is typed.
  Dialogos::Posiciona(this, 50, 3000, altura, 3555);
  ConectaADO::ConectaBanco();
  // Disabled by hand because the box starts empty and no textChanged has fired yet.
  cmdConfirma->setEnabled(false);
  txtValor->setFocus();
}

void JanelaValorCaixa::txtValor_Change() { cmdConfirma->setEnabled(!txtValor->text().isEmpty()); }

void JanelaValorCaixa::FormataValor() {
  const QString t = txtValor->text();
  if (t.isEmpty()) return;
  // When Converte gives no value, the text is left exactly as typed.
  if (const auto m = Moeda::Converte(t)) txtValor->setText(m->FormatoMoeda());
}

// The message shows the source of the error that GravaErros currently holds.
void JanelaValorCaixa::MostraFalha() { MsgBox(QStringLiteral("Erro em ") + GravaErros::ErroAtual().fonte); }
