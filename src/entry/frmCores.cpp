/*
 * Colour register window built on JanelaCadastro. The constructor hands the base the table, key
 * and name columns, window placement, search prompt and error texts, then lays out a read-only
 * code box, the name box and the buttons wired to Adicionar, Localizar, Excluir, Gravar and the
 * navigation row. The base calls MostraLinha to fill both boxes from its current row; Adicionar
 * and Gravar here supply only what is specific to colours.
 */
#include "frmCores.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmCores::frmCores()
    : JanelaCadastro({.tabela = "Cores", .colunaChave = "CodCor", .colunaNome = "Cor",
                      .topo = 150, .esquerda = 3000, .altura = 3285, .largura = 3990,
                      .perguntaLocalizar = "Digite a cor para pesquisa",
                      .textosErro = [](int i) { return Cadastros::TextosErro(i, "cores", "cores"); }}) {
  setWindowTitle(QStringLiteral("Cadastro de cores"));

  auto* superior = new QFrame(this);
  superior->setFrameShape(QFrame::Box);
  txtCodCor = Cadastros::CriaCampo(superior, QStringLiteral("txtCodCor"), Cadastros::kVerdeClaro);
  // The code is never typed: it comes from the row shown or, when adding, from
  // MostraProximoCodigo.
  txtCodCor->setReadOnly(true);
  txtCor = Cadastros::CriaCampo(superior, QStringLiteral("txtCor"), Cadastros::kVerdeClaro, 20);
  Cadastros::Maiusculas(txtCor);
  // The name box is handed to the base class after Cadastros::Maiusculas has been applied to it.
  DefineCampoNome(txtCor);
  auto* lsup = new QGridLayout(superior);
  lsup->addWidget(new QLabel(QStringLiteral("Codigo"), superior), 0, 0);
  lsup->addWidget(new QLabel(QStringLiteral("Cor"), superior), 0, 1);
  lsup->addWidget(txtCodCor, 1, 0);
  lsup->addWidget(txtCor, 1, 1);
  lsup->setColumnStretch(1, 3);

  auto* inferior = new QFrame(this);
  inferior->setFrameShape(QFrame::Box);
  auto* linf = new QGridLayout(inferior);
  linf->addWidget(CriaBotao(0, QStringLiteral("&Adicionar"), [this] { Adicionar(); }), 0, 0);
  linf->addWidget(CriaBotao(2, QStringLiteral("&Localizar"), [this] { Localizar(); }), 0, 1);
  linf->addWidget(CriaBotao(1, QStringLiteral("&Excluir"), [this] { Excluir(); }), 1, 0);
  linf->addWidget(CriaBotao(3, QStringLiteral("&Gravar"), [this] { Gravar(); }), 1, 1);
  linf->addWidget(CriaBotao(4, QStringLiteral("&Fechar")), 2, 0);
  QHBoxLayout* navegacao = CriaNavegacao();
  navegacao->setSpacing(2);
  for (int i = 7; i <= 10; ++i) BT[i]->setMaximumWidth(32);
  linf->addLayout(navegacao, 2, 1);

  auto* l = new QVBoxLayout(this);
  l->addWidget(superior);
  l->addWidget(inferior);

  InstalaTeclado();
  Form_Load();
}

void frmCores::MostraLinha(Recordset& rs) {
  txtCodCor->setText(rs.Fields("CodCor").Texto());
  txtCor->setText(rs.Fields("Cor").Texto());
}

void frmCores::Adicionar() {
  // Adding first starts the inclusion in the base, then shows the next code, then switches the
  // window into inclusion mode.
  IniciaInclusao();
  MostraProximoCodigo(txtCodCor);
  ModoInclusao(true);
}

void frmCores::Gravar() {
  const QString nome = txtCor->text();
  // The name is read before GravaNovo, which gets the prompt for an empty name, the text for a
  // repeated one and a lambda that fills only the Cor column of the new row.
  GravaNovo(QStringLiteral("Digite a cor"), QStringLiteral("tipo de cor já existe,tente outro"),
            [&](Recordset& rs) { rs.Define("Cor", nome); });
}
