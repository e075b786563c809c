#include "frmCores.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Caixas.h"
#include "ConectaADO.h"

frmCores::frmCores()
    : JanelaCadastro(QStringLiteral("Cores"), QStringLiteral("CodCor"), QStringLiteral("Cor"),
                     Cadastro::Navegacao::Limitada, 4, false) {
  setWindowTitle(QStringLiteral("Cadastro de cores"));

  auto* superior = new QFrame(this);
  superior->setFrameShape(QFrame::Box);
  txtCodCor = new QLineEdit(superior);
  txtCodCor->setObjectName(QStringLiteral("txtCodCor"));
  txtCodCor->setReadOnly(true);
  txtCodCor->setAlignment(Qt::AlignCenter);
  Cadastros::DefineCor(txtCodCor, Cadastros::kVerdeClaro);
  txtCor = new QLineEdit(superior);
  txtCor->setObjectName(QStringLiteral("txtCor"));
  txtCor->setMaxLength(20);
  txtCor->setAlignment(Qt::AlignCenter);
  Cadastros::DefineCor(txtCor, Cadastros::kVerdeClaro);
  Cadastros::Maiusculas(txtCor);
  auto* lsup = new QGridLayout(superior);
  lsup->addWidget(new QLabel(QStringLiteral("Codigo"), superior), 0, 0);
  lsup->addWidget(new QLabel(QStringLiteral("Cor"), superior), 0, 1);
  lsup->addWidget(txtCodCor, 1, 0);
  lsup->addWidget(txtCor, 1, 1);
  lsup->setColumnStretch(1, 3);

  auto* inferior = new QFrame(this);
  inferior->setFrameShape(QFrame::Box);
  auto* linf = new QGridLayout(inferior);
  linf->addWidget(CriaBotao(0, QStringLiteral("&Adicionar")), 0, 0);
  linf->addWidget(CriaBotao(2, QStringLiteral("&Localizar")), 0, 1);
  linf->addWidget(CriaBotao(1, QStringLiteral("&Excluir")), 1, 0);
  linf->addWidget(CriaBotao(3, QStringLiteral("&Gravar")), 1, 1);
  linf->addWidget(CriaBotao(4, QStringLiteral("&Fechar")), 2, 0);
  auto* navegacao = new QHBoxLayout;
  navegacao->setSpacing(2);
  navegacao->addWidget(CriaBotao(9, QStringLiteral("|<")));
  navegacao->addWidget(CriaBotao(8, QStringLiteral("<")));
  navegacao->addWidget(CriaBotao(7, QStringLiteral(">")));
  navegacao->addWidget(CriaBotao(10, QStringLiteral(">|")));
  for (int i = 7; i <= 10; ++i) BT[i]->setMaximumWidth(32);
  linf->addLayout(navegacao, 2, 1);

  auto* l = new QVBoxLayout(this);
  l->addWidget(superior);
  l->addWidget(inferior);

  InstalaTeclado();
  Form_Load();
}

void frmCores::Form_Load() {
  DefineGeometria(150, 3000, 3285, 3990);
  ConectaADO::ConectaBanco();
  BT[3]->setEnabled(false);
  cad_.Abre();
  if (cad_.Bof()) {
    HabilitaNavegacao(false);
  } else {
    HabilitaNavegacao(true);
    MostraDados();
  }
}

void frmCores::MostraDados() {
  try {
    if (!cad_.NaLinha()) return;
    Recordset& rs = cad_.Atual();
    txtCodCor->setText(rs.Fields("CodCor").Texto());
    txtCor->setText(rs.Fields("Cor").Texto());
    cad_.MarcaMostrado();
  } catch (...) {
    // the boxes keep what they showed
  }
}

void frmCores::Comando(int indice) {
  switch (indice) {
    case 0: Adicionar(); break;
    case 1: Excluir(); break;
    case 2: Localizar(); break;
    case 3: Gravar(); break;
    default: break;
  }
}

std::pair<QString, QString> frmCores::TextosErro(int indice) const {
  return {QStringLiteral("Evento click BT%1 em cores").arg(indice),
          QStringLiteral("Verifique evento click BT%1 em cores").arg(indice)};
}

void frmCores::Adicionar() {
  txtCor->clear();
  txtCor->setFocus();
  NovoRegistro = true;
  cad_.EsqueceMostrado();
  // Only a preview: the database numbers the new colour.
  if (auto codigo = cad_.ProximoCodigo()) txtCodCor->setText(QString::number(*codigo));
  BT[0]->setEnabled(false);
  BT[1]->setEnabled(false);
  BT[2]->setEnabled(false);
  BT[3]->setEnabled(true);
}

void frmCores::Excluir() {
  if (cad_.RecusaExcluirUltimo()) return;
  const QString nome = cad_.NomeMostrado();
  if (!cad_.Mostrado()) return;
  if (MsgBox(QStringLiteral("Deseja excluir ") + nome + QStringLiteral(" ? "), Icone::Pergunta,
             QStringLiteral("Excluindo..."), Botoes::SimNao) != Resposta::Sim)
    return;
  cad_.ExcluiMostrado(false);
  MostraDados();
}

void frmCores::Localizar() {
  const QString texto = InputBox(QStringLiteral("Digite a cor para pesquisa"), QStringLiteral("Pesquisa"), QString());
  if (texto.isEmpty()) return;
  if (cad_.LocalizaPrefixo(texto, false))
    MostraDados();
  else
    MsgBox(QStringLiteral("Não foi encontrado o registro"), Icone::Informacao, QStringLiteral("Atenção"));
}

void frmCores::Gravar() {
  if (txtCor->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite a cor"), Icone::Informacao, QStringLiteral("Atenção"));
    txtCor->setFocus();
    return;
  }
  if (cad_.LocalizaNome(txtCor->text())) {
    MsgBox(QStringLiteral("tipo de cor já existe,tente outro"), Icone::Informacao, QStringLiteral("Atenção"));
    txtCor->setFocus();
    return;
  }
  const QString nome = txtCor->text();
  cad_.Adiciona([&](Recordset& rs) { rs.Define("Cor", nome); });
  MostraDados();  // the code the database gave the colour
  BT[0]->setEnabled(true);
  BT[1]->setEnabled(true);
  BT[2]->setEnabled(true);
  BT[3]->setEnabled(false);
  MsgBox(QStringLiteral("Dados gravados com sucesso !"), Icone::Informacao, QStringLiteral("Atenção"));
}
