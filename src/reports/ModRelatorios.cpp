#include "ModRelatorios.h"

#include <stdexcept>

#include <QLineEdit>

#include "ConectaADO.h"
#include "DRCaixa.h"
#include "Datas.h"
#include "DRConvenio.h"
#include "DRDespesas.h"
#include "DRFaturaMens.h"
#include "DRMens.h"
#include "DRPatio.h"
#include "DRServicos.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "frmRelatorio.h"
#include "frmSelRelat.h"

namespace ModRelatorios {
namespace {
// Each layout's detail boxes with their columns and heading labels with their
// captions, and the labels of the company name and of the total.
struct Coluna {
  const char* caixa;
  const char* coluna;
  const char* rotulo;
  const char* titulo;
};
struct Ligacoes {
  std::vector<Coluna> colunas;
  const char* empresa;
  const char* total;  // nullptr: the layout shows no total
};
Ligacoes LigacoesDe(const QString& layout) {
  if (layout == QLatin1String("DRMens"))
    return {{{"Text1", "CodMens", "Label2", "CODIGO"},
             {"Text2", "Nome", "Label3", "NOME"},
             {"Text3", "Fone", "Label4", "FONE"},
             {"Text4", "Placa", "Label5", "PLACA"},
             {"Text5", "Marca", "Label6", "MARCA"},
             {"Text6", "DataVencto", "Label7", "VENCTO"},
             {"Text7", "ValorMens", "Label8", "VALOR"}},
            "Label10",
            "Label9"};
  if (layout == QLatin1String("DRFaturaMens"))
    return {{{"Text1", "DataMov", "Label2", "DATA"},
             {"Text2", "CodMens", "Label3", "COD."},
             {"Text3", "Mensalista", "Label4", "MENSALISTA"},
             {"Text4", "Placa", "Label5", "PLACA"},
             {"Text5", "Mensalidade", "Label6", "MENSALIDADE"},
             {"Text6", "Servicos", "Label7", "SERVIÇOS"},
             {"Text7", "Valor", "Label8", "VALOR"}},
            "Label10",
            "Label9"};
  if (layout == QLatin1String("DRCaixa"))
    return {{{"Text1", "Operador", "Label2", "OPERADOR"},
             {"Text2", "Abertura", "Label3", "ABERTURA"},
             {"Text3", "Fechamento", "Label4", "FECHAMENTO"},
             {"Text4", "Movto", "Label5", "MOVIMENTO"}},
            "Label7",
            "Label6"};
  if (layout == QLatin1String("DRPatio"))
    return {{{"Text1", "Operador", "Label2", "OPERADOR"},
             {"Text2", "Placa", "Label3", "PLACA"},
             {"Text3", "Entrada", "Label4", "ENTRADA"},
             {"Text4", "Saida", "Label5", "SAIDA"},
             {"Text5", "Modalidade", "Label6", "MODALIDADE"},
             {"Text6", "Permanencia", "Label7", "PERMANENCIA"},
             {"Text7", "Modelo", "Label8", "MODELO"},
             {"Text8", "Cor", "Label9", "COR"}},
            "Label10",
            nullptr};
  if (layout == QLatin1String("DRServicos"))
    return {{{"Text1", "DataMov", "Label2", "DATA"},
             {"Text2", "Pedido", "Label3", "PEDIDO"},
             {"Text3", "Placa", "Label4", "PLACA"},
             {"Text4", "Servico", "Label5", "SERVIÇO"},
             {"Text5", "Valor", "Label6", "VALOR"},
             {"Text6", "Cliente", "Label11", "CLIENTE"},
             {"Text7", "Fone", "Label12", "FONE"}},
            "Label8",
            "Label7"};
  if (layout == QLatin1String("DRConvenio"))
    return {{{"Text1", "DataMov", "Label2", "DATA"},
             {"Text2", "Empresa", "Label3", "EMPRESA"},
             {"Text3", "Periodo", "Label4", "PERIODO"},
             {"Text4", "Placa", "Label5", "PLACA"},
             {"Text5", "Entrada", "Label6", "ENTRADA"},
             {"Text6", "Saida", "Label7", "SAIDA"},
             {"Text7", "Valor", "Label8", "VALOR"}},
            "Label10",
            "Label9"};
  if (layout == QLatin1String("DRDespesas"))
    return {{{"Text1", "Codigo", "Label2", "COD."},
             {"Text2", "DataMov", "Label3", "DATA"},
             {"Text3", "Desc", "Label4", "DESCRIÇÃO"},
             {"Text4", "Valor", "Label5", "VALOR"}},
            "Label8",
            "Label7"};
  throw std::invalid_argument("layout desconhecido");
}

using Datas::MesAnterior;

// "month number of the column equal to ?", in any year.
QString DoMes(const char* coluna) {
  return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER) = ?").arg(QString::fromLatin1(coluna));
}

Definicao Mensalistas(const char* nome, const QString& titulo) {
  Definicao d;
  d.procedimento = QString::fromLatin1(nome);
  d.cursor = &rsMensalidades;
  d.colunaSoma = QStringLiteral("ValorMens");
  d.layout = DRMens::Layout;
  d.tituloPagina = d.tituloJanela = titulo;
  return d;
}

// The text typed in the one-field prompt (empty when it is not open).
QString TextoDoPrompt() {
  frmSelRelat* f = JanelaUnica<frmSelRelat>::Atual();
  return f ? f->txtPesq->text() : QString();
}

void Roda(const Definicao& d) {
  if (!d.procedimento.isEmpty()) Executa(d);
}
}  // namespace

// ---------------------------------------------------------------- definitions

Definicao DefMensAtivos() {
  Definicao d = Mensalistas("RelMensAtivos", QStringLiteral("LISTA GERAL MENSALISTAS ATIVOS"));
  d.sql = QStringLiteral("Select * From Mensalidades Where Status = ? Order By Nome");
  d.parametros = {QStringLiteral("ATIVO")};
  return d;
}

Definicao DefMensInativos() {
  Definicao d = Mensalistas("RelMensInativos", QStringLiteral("LISTA GERAL MENSALISTAS INATIVOS"));
  d.sql = QStringLiteral("Select * From Mensalidades Where Status = ? Order By Nome");
  d.parametros = {QStringLiteral("INATIVO")};
  return d;
}

Definicao DefMensAtraso(const QDate& hoje) {
  Definicao d = Mensalistas("RelMensAtraso", QStringLiteral("LISTA MENSALISTAS EM ATRASO"));
  d.sql = QStringLiteral("Select * From Mensalidades Where date(DataVencto) < ? Order By Nome");
  d.parametros = {hoje.toString(QStringLiteral("yyyy-MM-dd"))};
  return d;
}

Definicao DefFaturaMensMes(const QString& mesDigitado) {
  Definicao d;
  d.procedimento = QStringLiteral("RelFaturaMensMes");
  d.cursor = &rsHistMensalistas;
  d.sql = QStringLiteral("Select * From HistMensalistas Where ") + DoMes("DataMov") + QStringLiteral(" Order By DataMov");
  bool ok = false;
  const int mes = mesDigitado.trimmed().toInt(&ok);
  // A text that is no whole number selects nothing (nothing equals null).
  d.parametros = {ok ? Param(mes) : Param(nullptr)};
  d.colunaSoma = QStringLiteral("Valor");
  d.layout = DRFaturaMens::Layout;
  d.tituloPagina = QStringLiteral("FATURAMENTO MENSALISTAS NO MES ") + mesDigitado;
  d.tituloJanela = QStringLiteral("FATURAMENTO MENSALISTAS NO MES");
  return d;
}

Definicao DefCaixaMesAnterior(const QDate& hoje) {
  Definicao d;
  d.procedimento = QStringLiteral("RelCaixaMesAnterior");
  d.cursor = &rsMovCaixa;
  d.sql = QStringLiteral("Select * From MovCaixa Where ") + DoMes("Fechamento") + QStringLiteral(" Order By Fechamento");
  d.parametros = {MesAnterior(hoje)};
  d.colunaSoma = QStringLiteral("Movto");
  d.layout = DRCaixa::Layout;
  d.tituloPagina = d.tituloJanela = QStringLiteral("MOVIMENTO CAIXA MES ") + QString::number(MesAnterior(hoje));
  return d;
}

Definicao DefPatioMesAnterior(const QDate& hoje) {
  Definicao d;
  d.procedimento = QStringLiteral("RelPatioMesAnterior");
  d.cursor = &rsMovto;
  d.sql = QStringLiteral("Select * From Movto Where ") + DoMes("Saida") + QStringLiteral(" Order By Saida");
  d.parametros = {MesAnterior(hoje)};
  d.layout = DRPatio::Layout;
  d.tituloPagina = d.tituloJanela = QStringLiteral("MOVIMENTO PATIO MES ") + QString::number(MesAnterior(hoje));
  return d;
}

Definicao DefPatioPorData(const QString& dataDigitada) {
  Definicao d;
  d.procedimento = QStringLiteral("RelPatioPorData");
  d.cursor = &rsMovto;
  d.sql = QStringLiteral("Select * From Movto Where strftime('%d/%m/%Y', Entrada) Like ? Order By Entrada");
  d.parametros = {dataDigitada};
  d.layout = DRPatio::Layout;
  d.tituloPagina = QStringLiteral("MOVIMENTO PATIO POR DATA ") + dataDigitada;
  d.tituloJanela = QStringLiteral("MOVIMENTO PATIO POR DATA");
  return d;
}

Definicao DefPatioPorPlaca(const QString& placaDigitada) {
  Definicao d;
  d.procedimento = QStringLiteral("RelPatioPorPlaca");
  d.cursor = &rsMovto;
  d.sql = QStringLiteral("Select * From Movto Where Placa Like ? Order By Entrada");
  d.parametros = {placaDigitada};
  d.layout = DRPatio::Layout;
  d.tituloPagina = QStringLiteral("MOVIMENTO PATIO POR N. DE PLACA ") + placaDigitada;
  d.tituloJanela = QStringLiteral("MOVIMENTO PATIO POR N. DE PLACA");
  return d;
}

namespace {
Definicao Servicos(const char* nome, const QString& titulo) {
  Definicao d;
  d.procedimento = QString::fromLatin1(nome);
  d.cursor = &rsHistServicos;
  d.colunaSoma = QStringLiteral("Valor");
  d.layout = DRServicos::Layout;
  d.tituloPagina = d.tituloJanela = titulo;
  return d;
}
Definicao Convenios(const char* nome, const QString& titulo) {
  Definicao d;
  d.procedimento = QString::fromLatin1(nome);
  d.cursor = &rsHistConvenio;
  d.colunaSoma = QStringLiteral("Valor");
  d.layout = DRConvenio::Layout;
  d.tituloPagina = d.tituloJanela = titulo;
  return d;
}
}  // namespace

Definicao DefServicosMesAnterior(const QDate& hoje) {
  Definicao d = Servicos("RelServicosMesAnterior", QStringLiteral("LISTA SERVIÇOS MES ANTERIOR"));
  d.sql = QStringLiteral("Select * From HistServicos Where ") + DoMes("DataMov") + QStringLiteral(" Order By DataMov");
  d.parametros = {MesAnterior(hoje)};
  return d;
}

Definicao DefServicosPorData(const QString& pesquisa) {
  // The services prompt writes the date month/day/four-digit year.
  const QDate dia = QDate::fromString(pesquisa.trimmed(), QStringLiteral("MM/dd/yyyy"));
  if (pesquisa.trimmed().isEmpty() || !dia.isValid()) return {};
  Definicao d = Servicos("RelServicosPorData", QStringLiteral("LISTA SERVIÇOS POR DATA"));
  d.sql = QStringLiteral("Select * From HistServicos Where date(DataMov) = ? Order By DataMov");
  d.parametros = {dia.toString(QStringLiteral("yyyy-MM-dd"))};
  return d;
}

Definicao DefServicosPorPlaca(const QString& pesquisa) {
  Definicao d = Servicos("RelServicosPorPlaca", QStringLiteral("LISTA SERVIÇOS POR PLACA"));
  d.sql = QStringLiteral("Select * From HistServicos Where Placa Like ? Order By DataMov");
  d.parametros = {pesquisa};
  return d;
}

Definicao DefConveniosMesAnterior(const QDate& hoje) {
  Definicao d =
      Convenios("RelConveniosMesAnterior", QStringLiteral("MOVIMENTO CONVENIOS MES ") + QString::number(MesAnterior(hoje)));
  d.sql = QStringLiteral("Select * From HistConvenio Where ") + DoMes("DataMov") + QStringLiteral(" Order By DataMov");
  d.parametros = {MesAnterior(hoje)};
  return d;
}

Definicao DefConvenioPorEmpresa(const QString& pesquisa) {
  if (pesquisa.isEmpty()) return {};
  Definicao d = Convenios("RelConvenioPorEmpresa", QStringLiteral("MOVIMENTO CONVENIOS POR EMPRESA"));
  d.sql = QStringLiteral("Select * From HistConvenio Where Empresa Like ? Order By DataMov");
  d.parametros = {pesquisa + QLatin1Char('%')};
  return d;
}

Definicao DefDespesasMesAnterior(const QDate& hoje) {
  Definicao d;
  d.procedimento = QStringLiteral("RelDespesasMesAnterior");
  d.cursor = &rsDespesa;
  d.sql = QStringLiteral("Select * From Despesa Where ") + DoMes("DataMov") + QStringLiteral(" Order By DataMov");
  d.parametros = {MesAnterior(hoje)};
  d.colunaSoma = QStringLiteral("Valor");
  d.layout = DRDespesas::Layout;
  d.tituloPagina = QStringLiteral("DESPESAS DO MES ") + QString::number(MesAnterior(hoje));
  d.tituloJanela = QStringLiteral("DESPESA DO MES ANTERIOR ");
  return d;
}

// ---------------------------------------------------------------- running

MotorRelatorio::Layout Preenche(const Definicao& d, const QString& empresa, const Moeda& total) {
  MotorRelatorio::Layout l = d.layout();
  const Ligacoes lig = LigacoesDe(l.nome);
  for (const Coluna& c : lig.colunas) {
    l.Ctl(QString::fromLatin1(c.caixa)).coluna = QString::fromLatin1(c.coluna);
    l.Ctl(QString::fromLatin1(c.rotulo)).legenda = QString::fromUtf8(c.titulo);
  }
  l.Ctl(QStringLiteral("Label1")).legenda = d.tituloPagina;
  l.Ctl(QString::fromLatin1(lig.empresa)).legenda = empresa;
  if (lig.total && !d.colunaSoma.isEmpty())
    l.Ctl(QString::fromLatin1(lig.total)).legenda = QStringLiteral("Total : ") + total.FormatoMoeda();
  return l;
}

void Executa(const Definicao& d) {
  try {
    Recordset& rs = *d.cursor;
    rs.Close();
    rs.Open(d.sql, Conexao, d.parametros);
    Moeda total;
    if (!d.colunaSoma.isEmpty()) {
      while (!rs.Eof()) {
        Campo c = rs.Fields(d.colunaSoma);
        if (c.Nulo())
          throw std::runtime_error(("valor vazio em " + d.colunaSoma + " somando o relatório").toStdString());
        total += c.Dinheiro();
        rs.MoveNext();
      }
      rs.Close();
      rs.Open(d.sql, Conexao, d.parametros);
    }
    // The company name: the settings cursor's current row, as it stands.
    if (!rsEmpresa.Aberto() || rsEmpresa.Bof() || rsEmpresa.Eof())
      throw std::runtime_error("sem a linha de configurações (Empresa) para o nome da empresa");
    const QString empresa = rsEmpresa.Fields(0).Texto();
    const MotorRelatorio::Layout l = Preenche(d, empresa, total);
    frmRelatorio::Mostra(l, MotorRelatorio::Tabela::Copia(rs), d.tituloJanela);
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Erro no relatório ModRelatorios.") + d.procedimento,
                          QStringLiteral("Não foi possível montar o relatório \"%1\". O erro foi registrado em "
                                         "Erros.log.")
                              .arg(d.tituloJanela.trimmed()),
                          QStringLiteral("Atenção"));
  }
}

void RelMensAtivos() { Roda(DefMensAtivos()); }
void RelMensInativos() { Roda(DefMensInativos()); }
void RelMensAtraso() { Roda(DefMensAtraso(Relogio::Hoje())); }
void RelFaturaMensMes() { Roda(DefFaturaMensMes(TextoDoPrompt())); }
void RelCaixaMesAnterior() { Roda(DefCaixaMesAnterior(Relogio::Hoje())); }
void RelPatioMesAnterior() { Roda(DefPatioMesAnterior(Relogio::Hoje())); }
void RelPatioPorData() { Roda(DefPatioPorData(TextoDoPrompt())); }
void RelPatioPorPlaca() { Roda(DefPatioPorPlaca(TextoDoPrompt())); }
void RelServicosMesAnterior() { Roda(DefServicosMesAnterior(Relogio::Hoje())); }
void RelServicosPorData() { Roda(DefServicosPorData(ModGloboVar::PesquisaRelatorio)); }
void RelServicosPorPlaca() { Roda(DefServicosPorPlaca(ModGloboVar::PesquisaRelatorio)); }
void RelConveniosMesAnterior() { Roda(DefConveniosMesAnterior(Relogio::Hoje())); }
void RelConvenioPorEmpresa() { Roda(DefConvenioPorEmpresa(ModGloboVar::PesquisaRelatorio)); }
void RelDespesasMesAnterior() { Roda(DefDespesasMesAnterior(Relogio::Hoje())); }
}  // namespace ModRelatorios
