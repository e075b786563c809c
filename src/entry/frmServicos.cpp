#include "frmServicos.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Caixas.h"
#include "ConectaADO.h"
#include "Moeda.h"

frmServicos::frmServicos()
    : JanelaCadastro(QStringLiteral("Servicos"), QStringLiteral("IdServ"), QStringLiteral("Servico"),
                     Cadastro::Navegacao::Protegida, 6, true) {
  setWindowTitle(QStringLiteral("Cadastro de serviços Adicionais"));

  auto* superior = new QFrame(this);
  superior->setFrameShape(QFrame::Box);
  txtIdServ = new QLineEdit(superior);
  txtIdServ->setObjectName(QStringLiteral("txtIdServ"));
  txtIdServ->setReadOnly(true);
  txtIdServ->setAlignment(Qt::AlignCenter);
  Cadastros::DefineCor(txtIdServ, Cadastros::kAzulClaro);
  txtServico = new QLineEdit(superior);
  txtServico->setObjectName(QStringLiteral("txtServico"));
  txtServico->setMaxLength(45);
  txtServico->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Cadastros::DefineCor(txtServico, Cadastros::kVerdeClaro);
  Cadastros::Maiusculas(txtServico);
  txtValor = new QLineEdit(superior);
  txtValor->setObjectName(QStringLiteral("txtValor"));
  txtValor->setAlignment(Qt::AlignCenter);
  Cadastros::DefineCor(txtValor, Cadastros::kVerdeClaro);
  Cadastros::CampoDinheiro(txtValor);
  auto emInclusao = [this]() { return NovoRegistro; };
  Cadastros::CorDeEntrada(txtServico, emInclusao);
  Cadastros::CorDeEntrada(txtValor, emInclusao);
  auto* lsup = new QGridLayout(superior);
  lsup->addWidget(new QLabel(QStringLiteral("IdServ"), superior), 0, 0);
  lsup->addWidget(new QLabel(QStringLiteral("Tipo de Serviço"), superior), 0, 1);
  lsup->addWidget(new QLabel(QStringLiteral("Valor"), superior), 0, 2);
  lsup->addWidget(txtIdServ, 1, 0);
  lsup->addWidget(txtServico, 1, 1);
  lsup->addWidget(txtValor, 1, 2);
  lsup->setColumnStretch(0, 1);
  lsup->setColumnStretch(1, 5);
  lsup->setColumnStretch(2, 2);

  auto* inferior = new QFrame(this);
  inferior->setFrameShape(QFrame::Box);
  auto* linf = new QHBoxLayout(inferior);
  linf->addWidget(CriaBotao(0, QStringLiteral("&Adicionar")));
  linf->addWidget(CriaBotao(1, QStringLiteral("A&lterar")));
  linf->addWidget(CriaBotao(2, QStringLiteral("&Excluir")));
  linf->addWidget(CriaBotao(3, QStringLiteral("&Gravar")));
  linf->addWidget(CriaBotao(4, QStringLiteral("Local&izar")));
  linf->addWidget(CriaBotao(5, QStringLiteral("&Cancelar")));
  linf->addWidget(CriaBotao(6, QStringLiteral("&Fechar")));

  auto* navegacao = new QHBoxLayout;
  navegacao->addStretch();
  navegacao->addWidget(CriaBotao(9, QStringLiteral("|<")));
  navegacao->addWidget(CriaBotao(8, QStringLiteral("<")));
  navegacao->addWidget(CriaBotao(7, QStringLiteral(">")));
  navegacao->addWidget(CriaBotao(10, QStringLiteral(">|")));
  navegacao->addStretch();

  auto* l = new QVBoxLayout(this);
  l->addWidget(superior);
  l->addWidget(inferior);
  l->addLayout(navegacao);

  InstalaTeclado();
  Form_Load();
}

void frmServicos::Form_Load() {
  DefineGeometria(20, 2500, 2970, 7545);
  ConectaADO::ConectaBanco();
  cad_.Abre();
  if (cad_.Bof()) {
    HabilitaNavegacao(false);
  } else {
    HabilitaNavegacao(true);
    MostraDados();
  }
}

void frmServicos::MostraDados() {
  try {
    if (!cad_.NaLinha()) return;
    Recordset& rs = cad_.Atual();
    txtIdServ->setText(rs.Fields("IdServ").Texto());
    txtServico->setText(rs.Fields("Servico").Texto());
    txtValor->setText(rs.Fields("Valor").Dinheiro().FormatoMoeda());
    cad_.MarcaMostrado();
  } catch (...) {
    // the boxes keep what they showed
  }
}

void frmServicos::LimpaCampos() {
  txtServico->clear();
  txtValor->clear();
}

void frmServicos::DefineBotoes(Estado e) {
  const bool navega = e != Estado::Edicao;
  BT[0]->setEnabled(navega);
  BT[1]->setEnabled(navega);
  BT[2]->setEnabled(navega);
  BT[3]->setEnabled(e == Estado::Edicao);
  BT[4]->setEnabled(navega);
  BT[5]->setEnabled(e != Estado::Cancelado);
  BT[6]->setEnabled(true);
  BT[7]->setEnabled(navega);
  BT[8]->setEnabled(navega);
}

void frmServicos::Comando(int indice) {
  switch (indice) {
    case 0: Adicionar(); break;
    case 1: Alterar(); break;
    case 2: Excluir(); break;
    case 3: Gravar(); break;
    case 4: Localizar(); break;
    case 5: Cancelar(); break;
    default: break;
  }
}

std::pair<QString, QString> frmServicos::TextosErro(int indice) const {
  if (indice == 0) return {"Evento click BT0 em servicos", "Verifique evento click BT0 em servicos"};
  return {QStringLiteral("Evento click BT%1 em serviços").arg(indice),
          QStringLiteral("Verifique evento click BT%1 em serviços").arg(indice)};
}

void frmServicos::Adicionar() {
  LimpaCampos();
  NovoRegistro = true;
  cad_.EsqueceMostrado();
  txtServico->setFocus();
  if (txtServico->hasFocus()) Cadastros::DefineCor(txtServico, Cadastros::kAmareloClaro);
  // Only a preview: the database numbers the new service.
  if (auto codigo = cad_.ProximoCodigo()) txtIdServ->setText(QString::number(*codigo));
  DefineBotoes(Estado::Edicao);
}

void frmServicos::Alterar() {
  if (!cad_.VaiParaMostrado()) return;
  DefineBotoes(Estado::Edicao);
}

void frmServicos::Excluir() {
  if (cad_.RecusaExcluirUltimo()) return;
  const QString nome = cad_.NomeMostrado();
  if (!cad_.Mostrado()) return;
  if (MsgBox(QStringLiteral("Deseja excluir ") + nome + QStringLiteral(" ? "), Icone::Pergunta,
             QStringLiteral("Excluindo..."), Botoes::SimNao) != Resposta::Sim)
    return;
  cad_.ExcluiMostrado(true);
  MostraDados();
}

void frmServicos::Gravar() {
  if (txtServico->text().isEmpty()) {
    MsgBox(QStringLiteral("Campo tipo de serviço é obrigatório"), Icone::Informacao, QStringLiteral("Atenção"));
    txtServico->setFocus();
    return;
  }
  if (txtValor->text().isEmpty()) {
    MsgBox(QStringLiteral("Campo valor é obrigatório"), Icone::Informacao, QStringLiteral("Atenção"));
    txtValor->setFocus();
    return;
  }
  if (NovoRegistro && cad_.LocalizaNome(txtServico->text())) {
    MsgBox(QStringLiteral("Tipo de servico já foi cadastrado"), Icone::Informacao, QStringLiteral("Atenção"));
    txtServico->setFocus();
    return;
  }
  const QString nome = txtServico->text();
  const std::optional<Moeda> valor = Moeda::Converte(txtValor->text());
  if (!valor) throw ErroBanco(13, QStringLiteral("Tipo incompatível"), TituloAplicacao());
  auto campos = [&](Recordset& rs) {
    rs.Define("Servico", nome);
    rs.Define("Valor", *valor);
  };
  if (NovoRegistro)
    cad_.Adiciona(campos);
  else
    cad_.AlteraMostrado(campos);
  DefineBotoes(Estado::Gravado);
  MsgBox(QStringLiteral("Os dados foram gravados com sucesso ! "), Icone::Informacao, QStringLiteral("Gravando.."));
  NovoRegistro = false;
  ConectaADO::ConectaBanco();
  // The register stays on the saved row and shows it as stored.
  MostraDados();
}

void frmServicos::Localizar() {
  if (!cad_.NaLinha()) return;
  const QString texto = InputBox(QStringLiteral("Digite o nome para pesquisa"), QStringLiteral("Pesquisa"), QString());
  if (texto.isEmpty()) return;
  if (cad_.LocalizaPrefixo(texto, true))
    MostraDados();
  else
    MsgBox(QStringLiteral("Não foi encontrado o registro"), Icone::Informacao, QStringLiteral("Atenção"));
}

void frmServicos::Cancelar() {
  if (!cad_.NaLinha()) return;
  NovoRegistro = false;
  MostraDados();
  DefineBotoes(Estado::Cancelado);
}
