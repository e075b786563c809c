#include "frmModelos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Caixas.h"
#include "ConectaADO.h"

frmModelos::frmModelos()
    : JanelaCadastro(QStringLiteral("Modelos"), QStringLiteral("CodModelo"), QStringLiteral("Modelos"),
                     Cadastro::Navegacao::Limitada, 4, false) {
  setWindowTitle(QStringLiteral("Modelos de Veiculos"));

  auto* superior = new QFrame(this);
  superior->setFrameShape(QFrame::Box);
  txtModelo = new QLineEdit(superior);
  txtModelo->setObjectName(QStringLiteral("txtModelo"));
  txtModelo->setMaxLength(20);
  txtModelo->setAlignment(Qt::AlignCenter);
  Cadastros::DefineCor(txtModelo, Cadastros::kVerdeClaro);
  Cadastros::Maiusculas(txtModelo);
  OptMotos = new QRadioButton(QStringLiteral("Moto"), superior);
  OptLeves = new QRadioButton(QStringLiteral("V. Leves"), superior);
  OptMedios = new QRadioButton(QStringLiteral("V. Medios"), superior);
  OptPesados = new QRadioButton(QStringLiteral("V. Pesados"), superior);
  grupo_ = new QButtonGroup(this);
  for (QRadioButton* o : {OptMotos, OptLeves, OptMedios, OptPesados}) grupo_->addButton(o);
  OptMotos->setChecked(true);
  auto* lsup = new QVBoxLayout(superior);
  lsup->addWidget(txtModelo);
  auto* opcoes = new QHBoxLayout;
  for (QRadioButton* o : {OptMotos, OptLeves, OptMedios, OptPesados}) opcoes->addWidget(o);
  lsup->addLayout(opcoes);

  auto* inferior = new QFrame(this);
  inferior->setFrameShape(QFrame::Box);
  auto* linf = new QVBoxLayout(inferior);
  auto* comandos = new QHBoxLayout;
  comandos->addWidget(CriaBotao(0, QStringLiteral("&Adicionar")));
  comandos->addWidget(CriaBotao(2, QStringLiteral("&Localizar")));
  comandos->addWidget(CriaBotao(1, QStringLiteral("&Excluir")));
  comandos->addWidget(CriaBotao(3, QStringLiteral("&Gravar")));
  comandos->addWidget(CriaBotao(4, QStringLiteral("&Fechar")));
  auto* navegacao = new QHBoxLayout;
  navegacao->addWidget(CriaBotao(9, QStringLiteral("|<")));
  navegacao->addWidget(CriaBotao(8, QStringLiteral("<")));
  navegacao->addWidget(CriaBotao(7, QStringLiteral(">")));
  navegacao->addWidget(CriaBotao(10, QStringLiteral(">|")));
  linf->addLayout(comandos);
  linf->addLayout(navegacao);

  auto* l = new QVBoxLayout(this);
  l->addWidget(superior);
  l->addWidget(inferior);

  InstalaTeclado();
  Form_Load();
}

void frmModelos::Form_Load() {
  DefineGeometria(150, 3405, 3765, 5955);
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

void frmModelos::MarcaClasse(QRadioButton* opcao) {
  grupo_->setExclusive(false);
  for (QAbstractButton* o : grupo_->buttons()) o->setChecked(o == opcao);
  grupo_->setExclusive(true);
}

void frmModelos::MostraDados() {
  try {
    if (!cad_.NaLinha()) return;
    Recordset& rs = cad_.Atual();
    txtModelo->setText(rs.Fields("Modelos").Texto());
    // Each true flag selects its option in this order, so a row with several
    // shows the last of them; a row with none shows no option selected.
    QRadioButton* classe = nullptr;
    if (rs.Fields("Pesados").Logico()) classe = OptPesados;
    if (rs.Fields("Leves").Logico()) classe = OptLeves;
    if (rs.Fields("Medios").Logico()) classe = OptMedios;
    if (rs.Fields("Moto").Logico()) classe = OptMotos;
    MarcaClasse(classe);
    cad_.MarcaMostrado();
  } catch (...) {
    // the boxes keep what they showed
  }
}

void frmModelos::Comando(int indice) {
  switch (indice) {
    case 0: Adicionar(); break;
    case 1: Excluir(); break;
    case 2: Localizar(); break;
    case 3: Gravar(); break;
    default: break;
  }
}

std::pair<QString, QString> frmModelos::TextosErro(int indice) const {
  switch (indice) {
    case 0: return {"Evento click BT0 em Modelos", "Verifique evento click BT0 em modelos"};
    case 1: return {"Evento click BT1 em Modelos", "Verifique evento click BT1 em modelos"};
    default:
      return {QStringLiteral("Evento click BT%1 em modelos").arg(indice),
              QStringLiteral("Verifique evento click BT%1 em modelos").arg(indice)};
  }
}

void frmModelos::Adicionar() {
  txtModelo->clear();
  txtModelo->setFocus();
  NovoRegistro = true;
  cad_.EsqueceMostrado();
  // A new model always gets a class: the one shown, else "Moto".
  if (!grupo_->checkedButton()) OptMotos->setChecked(true);
  BT[0]->setEnabled(false);
  BT[1]->setEnabled(false);
  BT[2]->setEnabled(false);
  BT[3]->setEnabled(true);
}

void frmModelos::Excluir() {
  if (cad_.RecusaExcluirUltimo()) return;
  const QString nome = cad_.NomeMostrado();
  if (!cad_.Mostrado()) return;
  if (MsgBox(QStringLiteral("Deseja excluir ") + nome + QStringLiteral(" ? "), Icone::Pergunta,
             QStringLiteral("Excluindo..."), Botoes::SimNao) != Resposta::Sim)
    return;
  cad_.ExcluiMostrado(false);
  MostraDados();
}

void frmModelos::Localizar() {
  const QString texto = InputBox(QStringLiteral("Digite o modelo para pesquisa"), QStringLiteral("Pesquisa"), QString());
  if (texto.isEmpty()) return;
  if (cad_.LocalizaPrefixo(texto, false))
    MostraDados();
  else
    MsgBox(QStringLiteral("Não foi encontrado o registro"), Icone::Informacao, QStringLiteral("Atenção"));
}

void frmModelos::Gravar() {
  if (txtModelo->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o modelo"), Icone::Informacao, QStringLiteral("Atenção"));
    txtModelo->setFocus();
    return;
  }
  if (!grupo_->checkedButton()) {
    MsgBox(QStringLiteral("Selecione a classe do veiculo"), Icone::Informacao, QStringLiteral("Atenção"));
    OptMotos->setFocus();
    return;
  }
  if (cad_.LocalizaNome(txtModelo->text())) {
    MsgBox(QStringLiteral("Nome do Modelo já existe,tente outro"), Icone::Informacao, QStringLiteral("Atenção"));
    txtModelo->setFocus();
    return;
  }
  const QString nome = txtModelo->text();
  const bool pesados = OptPesados->isChecked(), leves = OptLeves->isChecked(), medios = OptMedios->isChecked(),
             moto = OptMotos->isChecked();
  cad_.Adiciona([&](Recordset& rs) {
    rs.Define("Modelos", nome);
    rs.Define("Pesados", pesados);
    rs.Define("Leves", leves);
    rs.Define("Medios", medios);
    rs.Define("Moto", moto);
  });
  BT[0]->setEnabled(true);
  BT[1]->setEnabled(true);
  BT[2]->setEnabled(true);
  BT[3]->setEnabled(false);
  MsgBox(QStringLiteral("Dados gravados com sucesso !"), Icone::Informacao, QStringLiteral("Atenção"));
}
