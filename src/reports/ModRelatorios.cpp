/*
 * Builds and shows the on-screen reports. Each report is first described as a Definicao: its
 * table, sort column, layout, the column to add up, its titles, and the selection parts that are
 * joined with OR. Executa checks the operator's access level and calls Monta. Monta sets the
 * shared cursor on the selection, adds up the total part by part, and takes the company name from
 * the settings cursor. It then hands the rows to the report window through a LeitorPartes. The
 * public Rel functions run their definition builders through Roda, so a failure while building or
 * running a report is logged instead of being raised.
 */
#include "ModRelatorios.h"

#include <stdexcept>

#include <QLineEdit>

#include "ConectaADO.h"
#include "Config.h"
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
#include "ModAcesso.h"
#include "Caixas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "SelecaoMes.h"
#include "frmRelatorio.h"
#include "frmSelRelat.h"

namespace ModRelatorios {
namespace {
// Each layout's detail boxes with their columns and heading labels with their
// captions, and the labels of the company name and of the total.
struct Coluna {
  // The detail box that receives a column. The other three fields are the column bound to that
  // box, the heading label above it, and that label's caption, which Preenche decodes as UTF-8.
  const char* caixa;
  const char* coluna;
  const char* rotulo;
  const char* titulo;
};
// What Preenche binds for one layout: each column's box and heading, plus the labels that take the
// company name and the total.
struct Ligacoes {
  std::vector<Coluna> colunas;
  const char* empresa;
  const char* total;  // nullptr: the layout shows no total
};
// Chosen by the name the layout reports about itself. Label numbers do not always follow the box
// numbers: DRServicos uses Label11 and Label12 for its last two headings, and its total sits in
// Label7.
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
  // The yard layout has no total label, and no yard definition sets a column to add up.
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
  // Reached from Preenche inside Monta, so an unknown layout ends in Executa's trap and is
  // reported through Falha.
  throw std::invalid_argument("layout desconhecido");
}

using Datas::MesAnterior;

// The parts of a month selection: one per year present in the column.
std::vector<Parte> PartesDoMes(const char* tabela, const char* coluna, int m) {
  // Each filter becomes one part. The parts are OR'ed together in Sql and read one after another
  // by LeitorPartes. When the column yields no filters, there are no parts and the selection is
  // empty.
  std::vector<Parte> partes;
  for (const SelecaoMes::Filtro& f :
       SelecaoMes::DoMesPorAno(Conexao, QString::fromLatin1(tabela), QString::fromLatin1(coluna), m))
    partes.push_back({f.sql, f.parametros});
  return partes;
}

// Fills the fields every report shares. Both titles start out equal, and callers that want a
// shorter window title overwrite it afterwards. The cursor is kept as a pointer to a program-wide
// Recordset, which Monta reopens.
Definicao Nova(const char* nome, Recordset& cursor, const char* tabela, const char* ordem,
               MotorRelatorio::Layout (*layout)(), const QString& titulo) {
  Definicao d;
  d.procedimento = QString::fromLatin1(nome);
  d.cursor = &cursor;
  d.tabela = QString::fromLatin1(tabela);
  d.ordem = QString::fromLatin1(ordem);
  d.layout = layout;
  d.tituloPagina = d.tituloJanela = titulo;
  return d;
}

// Monthly-customer lists add up the monthly fee, services and agreements add up Valor, and each of
// the three binds its own table, sort column and layout.
Definicao Mensalistas(const char* nome, const QString& titulo) {
  Definicao d = Nova(nome, rsMensalidades, "Mensalidades", "Nome", DRMens::Layout, titulo);
  d.colunaSoma = QStringLiteral("ValorMens");
  return d;
}
Definicao Servicos(const char* nome, const QString& titulo) {
  Definicao d = Nova(nome, rsHistServicos, "HistServicos", "DataMov", DRServicos::Layout, titulo);
  d.colunaSoma = QStringLiteral("Valor");
  return d;
}
Definicao Convenios(const char* nome, const QString& titulo) {
  Definicao d = Nova(nome, rsHistConvenio, "HistConvenio", "DataMov", DRConvenio::Layout, titulo);
  d.colunaSoma = QStringLiteral("Valor");
  return d;
}

// A plate pattern as a selection part. LIKE ignores case, so no index serves
// it alone; when the pattern begins with plain characters, the ranges of the
// column that begin with them (in upper and in lower case, as plates are
// stored) narrow the search to the plate index, and LIKE decides.
Parte PadraoDePlaca(const QString& padrao) {
  // Counts the plain characters before the first % or _. For "AB%", n is 2 and the prefix is "AB".
  int n = 0;
  while (n < padrao.size() && padrao.at(n) != QLatin1Char('%') && padrao.at(n) != QLatin1Char('_')) ++n;
  const QString prefixo = padrao.left(n);
  // A pattern that is empty or starts with a wildcard has no prefix to narrow the search, so only
  // LIKE is used.
  if (prefixo.isEmpty()) return {QStringLiteral("Placa Like ?"), {padrao}};
  QStringList faixas;
  Params p;
  QStringList vistos;
  // For "AB%" the ranges are [AB, AC) and [ab, ac), and the parameters are AB, AC, ab, ac, AB%.
  // For "12%" both cases are the same text, so vistos lets only one range through.
  for (const QString& v : {prefixo.toUpper(), prefixo.toLower()}) {
    if (vistos.contains(v)) continue;
    vistos << v;
    faixas << QStringLiteral("(Placa >= ? And Placa < ?)");
    QString fim = v;
    // Raising the last character by one gives an exclusive upper bound: every text that begins
    // with v is at least v and sorts below fim.
    fim[fim.size() - 1] = QChar(fim.at(fim.size() - 1).unicode() + 1);
    p.push_back(v);
    p.push_back(fim);
  }
  // The pattern itself comes last, which matches the position of "Placa Like ?" in the condition.
  p.push_back(padrao);
  return {QLatin1Char('(') + faixas.join(QStringLiteral(" Or ")) + QStringLiteral(") And Placa Like ?"), p};
}

// The text typed in the one-field prompt (empty when it is not open).
QString TextoDoPrompt() {
  // Reads the field only while the single prompt window exists. Otherwise the definition receives
  // an empty text.
  frmSelRelat* f = JanelaUnica<frmSelRelat>::Atual();
  return f ? f->txtPesq->text() : QString();
}

// Logs the error under the procedure's name and tells the operator which report failed, using the
// title with its spaces trimmed.
void Falha(const QString& procedimento, const QString& titulo) {
  GravaErros::TrataErro(QStringLiteral("Erro no relatório ModRelatorios.") + procedimento,
                        QStringLiteral("Não foi possível montar o relatório \"%1\". O erro foi registrado em "
                                       "Erros.log.")
                            .arg(titulo.trimmed()),
                        QStringLiteral("Atenção"));
}

// Builds the definition (which may read the table's dates) and runs it, all
// under the reports' error trap.
template <class F>
void Roda(const char* procedimento, const char* titulo, F define) {
  // Only building the definition is trapped here, because Executa has a trap of its own. The title
  // given to Roda is used only when the builder throws.
  Definicao d;
  try {
    d = define();
  } catch (...) {
    Falha(QString::fromLatin1(procedimento), QString::fromUtf8(titulo));
    return;
  }
  // A builder that returns an empty Definicao (no procedure name) has declined the input, as the
  // services-by-date and agreement-by-company builders do, so nothing is shown and no message
  // appears.
  if (!d.procedimento.isEmpty()) Executa(d);
}
}  // namespace

// ---------------------------------------------------------------- definitions

QString Definicao::Sql() const {
  // Each part is put in parentheses before the OR, so a part that contains its own Or or And keeps
  // its meaning. With no parts, "0 = 1" returns the table's columns and no rows.
  QStringList c;
  for (const Parte& p : partes) c << QLatin1Char('(') + p.condicao + QLatin1Char(')');
  return QStringLiteral("Select * From %1 Where %2 Order By %3")
      .arg(tabela, c.isEmpty() ? QStringLiteral("0 = 1") : c.join(QStringLiteral(" Or ")), ordem);
}
// Parameters are collected in the same order as the parts in Sql, so every ? lines up with its
// value.
Params Definicao::Parametros() const {
  Params r;
  for (const Parte& p : partes) r.insert(r.end(), p.parametros.begin(), p.parametros.end());
  return r;
}
// One part on its own, which is what LeitorPartes reads. at() throws when i is outside the parts.
QString Definicao::SqlDaParte(int i) const {
  return QStringLiteral("Select * From %1 Where %2 Order By %3").arg(tabela, partes.at(i).condicao, ordem);
}

Definicao DefMensAtivos() {
  Definicao d = Mensalistas("RelMensAtivos", QStringLiteral("LISTA GERAL MENSALISTAS ATIVOS"));
  d.partes = {{QStringLiteral("Status = ?"), {QStringLiteral("ATIVO")}}};
  return d;
}

Definicao DefMensInativos() {
  Definicao d = Mensalistas("RelMensInativos", QStringLiteral("LISTA GERAL MENSALISTAS INATIVOS"));
  d.partes = {{QStringLiteral("Status = ?"), {QStringLiteral("INATIVO")}}};
  return d;
}

Definicao DefMensAtraso(const QDate& hoje) {
  Definicao d = Mensalistas("RelMensAtraso", QStringLiteral("LISTA MENSALISTAS EM ATRASO"));
  // Compares ISO day texts, so a customer whose due date is today is not yet late. Only earlier
  // days count.
  d.partes = {{QStringLiteral("date(DataVencto) < ?"), {hoje.toString(QStringLiteral("yyyy-MM-dd"))}}};
  return d;
}

Definicao DefFaturaMensMes(const QString& mesDigitado) {
  Definicao d = Nova("RelFaturaMensMes", rsHistMensalistas, "HistMensalistas", "DataMov", DRFaturaMens::Layout,
                     QStringLiteral("FATURAMENTO MENSALISTAS NO MES ") + mesDigitado);
  d.tituloJanela = QStringLiteral("FATURAMENTO MENSALISTAS NO MES");
  d.colunaSoma = QStringLiteral("Valor");
  bool ok = false;
  // A typed " 3 " is trimmed to 3 and selects March in every year the table has. "13", "0" or
  // "abc" leave the parts empty.
  const int mes = mesDigitado.trimmed().toInt(&ok);
  // A text that is no month number selects nothing.
  if (ok && mes >= 1 && mes <= 12) d.partes = PartesDoMes("HistMensalistas", "DataMov", mes);
  return d;
}

Definicao DefCaixaMesAnterior(const QDate& hoje) {
  Definicao d = Nova("RelCaixaMesAnterior", rsMovCaixa, "MovCaixa", "Fechamento", DRCaixa::Layout,
                     QStringLiteral("MOVIMENTO CAIXA MES ") + QString::number(MesAnterior(hoje)));
  d.colunaSoma = QStringLiteral("Movto");
  d.partes = PartesDoMes("MovCaixa", "Fechamento", MesAnterior(hoje));
  return d;
}

// No column to add up is set, so no total is computed or shown.
Definicao DefPatioMesAnterior(const QDate& hoje) {
  Definicao d = Nova("RelPatioMesAnterior", rsMovto, "Movto", "Saida", DRPatio::Layout,
                     QStringLiteral("MOVIMENTO PATIO MES ") + QString::number(MesAnterior(hoje)));
  d.partes = PartesDoMes("Movto", "Saida", MesAnterior(hoje));
  return d;
}

Definicao DefPatioPorData(const QString& dataDigitada) {
  Definicao d = Nova("RelPatioPorData", rsMovto, "Movto", "Entrada", DRPatio::Layout,
                     QStringLiteral("MOVIMENTO PATIO POR DATA ") + dataDigitada);
  d.tituloJanela = QStringLiteral("MOVIMENTO PATIO POR DATA");
  // The entry date is formatted as dd/mm/yyyy and matched with LIKE, so typed wildcards work:
  // "%/03/%" selects every March 3rd... (see the note on 388 for the single-day case).
  d.partes = {{QStringLiteral("strftime('%d/%m/%Y', Entrada) Like ?"), {dataDigitada}}};
  // A whole date without wildcards matches one day: that day's range of the
  // entry column narrows the search to its index.
  const QDate dia = QDate::fromString(dataDigitada, QStringLiteral("dd/MM/yyyy"));
  // Only a valid dd/MM/yyyy text with no wildcards gets the ISO range [day, next day). The LIKE
  // stays, so the rows are the same either way.
  if (dia.isValid() && !dataDigitada.contains(QLatin1Char('%')) && !dataDigitada.contains(QLatin1Char('_')))
    d.partes = {{QStringLiteral("Entrada >= ? And Entrada < ? And strftime('%d/%m/%Y', Entrada) Like ?"),
                 {dia.toString(QStringLiteral("yyyy-MM-dd")), dia.addDays(1).toString(QStringLiteral("yyyy-MM-dd")),
                  dataDigitada}}};
  return d;
}

Definicao DefPatioPorPlaca(const QString& placaDigitada) {
  Definicao d = Nova("RelPatioPorPlaca", rsMovto, "Movto", "Entrada", DRPatio::Layout,
                     QStringLiteral("MOVIMENTO PATIO POR N. DE PLACA ") + placaDigitada);
  d.tituloJanela = QStringLiteral("MOVIMENTO PATIO POR N. DE PLACA");
  d.partes = {PadraoDePlaca(placaDigitada)};
  return d;
}

Definicao DefServicosMesAnterior(const QDate& hoje) {
  Definicao d = Servicos("RelServicosMesAnterior", QStringLiteral("LISTA SERVIÇOS MES ANTERIOR"));
  d.partes = PartesDoMes("HistServicos", "DataMov", MesAnterior(hoje));
  return d;
}

Definicao DefServicosPorData(const QString& pesquisa) {
  // The services prompt writes the date month/day/four-digit year.
  const QDate dia = QDate::fromString(pesquisa.trimmed(), QStringLiteral("MM/dd/yyyy"));
  // An empty or invalid date returns an empty definition, so Roda shows nothing and no message
  // appears.
  if (pesquisa.trimmed().isEmpty() || !dia.isValid()) return {};
  Definicao d = Servicos("RelServicosPorData", QStringLiteral("LISTA SERVIÇOS POR DATA"));
  // The day's range of the stored dates (the column's index serves it).
  d.partes = {{QStringLiteral("DataMov >= ? And DataMov < ? And date(DataMov) = ?"),
               {dia.toString(QStringLiteral("yyyy-MM-dd")), dia.addDays(1).toString(QStringLiteral("yyyy-MM-dd")),
                dia.toString(QStringLiteral("yyyy-MM-dd"))}}};
  return d;
}

Definicao DefServicosPorPlaca(const QString& pesquisa) {
  Definicao d = Servicos("RelServicosPorPlaca", QStringLiteral("LISTA SERVIÇOS POR PLACA"));
  d.partes = {PadraoDePlaca(pesquisa)};
  return d;
}

Definicao DefConveniosMesAnterior(const QDate& hoje) {
  Definicao d =
      Convenios("RelConveniosMesAnterior", QStringLiteral("MOVIMENTO CONVENIOS MES ") + QString::number(MesAnterior(hoje)));
  d.partes = PartesDoMes("HistConvenio", "DataMov", MesAnterior(hoje));
  return d;
}

Definicao DefConvenioPorEmpresa(const QString& pesquisa) {
  // An empty search shows nothing. Otherwise it is a prefix match, and any wildcards the operator
  // typed pass straight into LIKE.
  if (pesquisa.isEmpty()) return {};
  Definicao d = Convenios("RelConvenioPorEmpresa", QStringLiteral("MOVIMENTO CONVENIOS POR EMPRESA"));
  d.partes = {{QStringLiteral("Empresa Like ?"), {pesquisa + QLatin1Char('%')}}};
  return d;
}

Definicao DefDespesasMesAnterior(const QDate& hoje) {
  Definicao d = Nova("RelDespesasMesAnterior", rsDespesa, "Despesa", "DataMov", DRDespesas::Layout,
                     QStringLiteral("DESPESAS DO MES ") + QString::number(MesAnterior(hoje)));
  // The window title differs from the page title ("DESPESA" against "DESPESAS", and it has no
  // month number).
  d.tituloJanela = QStringLiteral("DESPESA DO MES ANTERIOR ");
  d.colunaSoma = QStringLiteral("Valor");
  d.partes = PartesDoMes("Despesa", "DataMov", MesAnterior(hoje));
  return d;
}

// ---------------------------------------------------------------- running

MotorRelatorio::Layout Preenche(const Definicao& d, const QString& empresa, const Moeda& total) {
  // Each call starts from a new layout returned by d.layout(), so the bindings here never pile up
  // on an earlier report.
  MotorRelatorio::Layout l = d.layout();
  const Ligacoes lig = LigacoesDe(l.nome);
  for (const Coluna& c : lig.colunas) {
    l.Ctl(QString::fromLatin1(c.caixa)).coluna = QString::fromLatin1(c.coluna);
    l.Ctl(QString::fromLatin1(c.rotulo)).legenda = QString::fromUtf8(c.titulo);
  }
  // Label1 carries the page title in every layout.
  l.Ctl(QStringLiteral("Label1")).legenda = d.tituloPagina;
  l.Ctl(QString::fromLatin1(lig.empresa)).legenda = empresa;
  // A total appears only when the layout has a total label and the definition adds up a column.
  // For DRPatio neither is true.
  if (lig.total && !d.colunaSoma.isEmpty())
    l.Ctl(QString::fromLatin1(lig.total)).legenda = QStringLiteral("Total : ") + total.FormatoMoeda();
  return l;
}

namespace {
// Reads a report's rows on demand, part after part, on a connection of its
// own inside one read transaction: every row comes from the moment the
// report was made, whatever the program writes or reconnects meanwhile. The
// connection closes when the last row has been read.
class LeitorPartes : public MotorRelatorio::FonteTabela {
 public:
  // The count of every part is taken inside the same transaction as the rows, so Total equals the
  // number of rows Proxima will hand out. The first part is opened last.
  explicit LeitorPartes(const Definicao& d) : d_(d) {
    con_.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    con_.Execute(QStringLiteral("Begin"));
    for (int i = 0; i < static_cast<int>(d_.partes.size()); ++i)
      total_ += con_.Valor(QStringLiteral("Select count(*) From %1 Where %2").arg(d_.tabela, d_.partes[i].condicao),
                           d_.partes[i].parametros)
                    .toInt();
    AbreParte();
  }
  // The recordset is closed before the transaction ends. A failed Commit is swallowed so the
  // destructor never throws, and the connection is still closed.
  ~LeitorPartes() override {
    rs_.Close();
    try {
      con_.Execute(QStringLiteral("Commit"));
    } catch (...) {
    }
    con_.Fecha();
  }
  int Total() const { return total_; }
  // Column names come from the part that is open. With no parts they come from the empty select of
  // AbreParte.
  QStringList Colunas() {
    QStringList c;
    for (int i = 0; i < rs_.ColunaCount(); ++i) c << rs_.NomeColuna(i);
    return c;
  }
  // Parts with no rows are skipped. Returns false once the last part is used up; with no parts,
  // the first ++parte_ already ends it.
  bool Proxima(std::vector<QVariant>& linha, std::vector<TipoCampo>& tipos) override {
    while (rs_.Eof()) {
      if (++parte_ >= static_cast<int>(d_.partes.size())) return false;
      AbreParte();
    }
    const int n = rs_.ColunaCount();
    linha.reserve(n);
    // The types are collected only when the caller passes an empty vector, so they are filled on
    // the first row and kept from then on.
    const bool comTipos = tipos.empty();
    for (int i = 0; i < n; ++i) {
      Campo c = rs_.Fields(i);
      if (comTipos) tipos.push_back(c.Tipo());
      linha.push_back(c.Bruto());
    }
    rs_.MoveNext();
    return true;
  }

 private:
  // With no parts, an empty select on the table still gives Colunas its names and gives Proxima an
  // Eof.
  void AbreParte() {
    if (d_.partes.empty()) {
      rs_.Open(QStringLiteral("Select * From %1 Where 0 = 1").arg(d_.tabela), con_);
      return;
    }
    rs_.Open(d_.SqlDaParte(parte_), con_, d_.partes[parte_].parametros);
  }

  Definicao d_;
  ConexaoBD con_;
  Recordset rs_;
  int parte_ = 0;
  int total_ = 0;
};
}  // namespace

Relatorio Monta(const Definicao& d) {
  // The shared cursor stands on the report's selection (its rows are read
  // only if someone asks for them).
  d.cursor->Close();
  d.cursor->Open(d.Sql(), Conexao, d.Parametros());
  Moeda total;
  // Adds the sum of each part separately, using the same conditions and parameters that Sql joins
  // together.
  if (!d.colunaSoma.isEmpty()) {
    for (const Parte& p : d.partes) {
      // count(column) below count(*) means a row without a value to add.
      Recordset soma;
      soma.Open(QStringLiteral("Select count(*), count(%1), sum(%1) From %2 Where %3")
                    .arg(d.colunaSoma, d.tabela, p.condicao),
                Conexao, p.parametros);
      // A row with no value would leave the printed total short, so the report fails instead.
      if (soma.Fields(0).Inteiro() != soma.Fields(1).Inteiro())
        throw std::runtime_error(("valor vazio em " + d.colunaSoma + " somando o relatório").toStdString());
      // The database sum is taken as the currency's raw integer.
      total += Moeda::DeRaw(soma.Fields(2).Inteiro());
    }
  }
  // The company name: the settings cursor's current row, as it stands.
  if (!rsEmpresa.Aberto() || rsEmpresa.Bof() || rsEmpresa.Eof())
    throw std::runtime_error("sem a linha de configurações (Empresa) para o nome da empresa");
  const QString empresa = rsEmpresa.Fields(0).Texto();

  // The reader is shared with the table as its source. It stays alive, with its connection open,
  // as long as the table holds it.
  auto leitor = std::make_shared<LeitorPartes>(d);
  MotorRelatorio::Tabela t;
  t.colunas = leitor->Colunas();
  t.total = leitor->Total();
  t.fonte = leitor;
  t.LeMais(0);
  return {Preenche(d, empresa, total), std::move(t), d.tituloJanela};
}

void Executa(const Definicao& d) {
  try {
    // The reports belong to the "TOTAL" level: checked when the report runs,
    // as a prompt may stay open across an operator change.
    const QString nivel = Conexao.Valor(QStringLiteral("Select TipoAcesso From Operador")).toString();
    // Any level other than TOTAL only gets a message, and no rows are read.
    if (nivel != ModAcesso::kTotal) {
      MsgBox(QStringLiteral("Relatório não permitido: o operador atual não tem acesso TOTAL."), Icone::Informacao,
             QStringLiteral("Atenção"));
      return;
    }
    // Reading the rows holds the program: what the windows hold goes on the
    // screen first.
    AntesDeBloquear();
    Relatorio r = Monta(d);
    frmRelatorio::Mostra(r.layout, std::move(r.dados), r.tituloJanela);
  } catch (...) {
    Falha(d.procedimento, d.tituloJanela);
  }
}

// Each entry point gives Roda the title to use if its builder throws. Reports for the previous
// month take today from the program's clock.
void RelMensAtivos() { Roda("RelMensAtivos", "LISTA GERAL MENSALISTAS ATIVOS", [] { return DefMensAtivos(); }); }
void RelMensInativos() {
  Roda("RelMensInativos", "LISTA GERAL MENSALISTAS INATIVOS", [] { return DefMensInativos(); });
}
void RelMensAtraso() {
  Roda("RelMensAtraso", "LISTA MENSALISTAS EM ATRASO", [] { return DefMensAtraso(Relogio::Hoje()); });
}
// These read the one-field prompt. If it is closed, the builder receives an empty text.
void RelFaturaMensMes() {
  Roda("RelFaturaMensMes", "FATURAMENTO MENSALISTAS NO MES", [] { return DefFaturaMensMes(TextoDoPrompt()); });
}
void RelCaixaMesAnterior() {
  Roda("RelCaixaMesAnterior", "MOVIMENTO CAIXA MES", [] { return DefCaixaMesAnterior(Relogio::Hoje()); });
}
void RelPatioMesAnterior() {
  Roda("RelPatioMesAnterior", "MOVIMENTO PATIO MES", [] { return DefPatioMesAnterior(Relogio::Hoje()); });
}
void RelPatioPorData() {
  Roda("RelPatioPorData", "MOVIMENTO PATIO POR DATA", [] { return DefPatioPorData(TextoDoPrompt()); });
}
void RelPatioPorPlaca() {
  Roda("RelPatioPorPlaca", "MOVIMENTO PATIO POR N. DE PLACA", [] { return DefPatioPorPlaca(TextoDoPrompt()); });
}
void RelServicosMesAnterior() {
  Roda("RelServicosMesAnterior", "LISTA SERVIÇOS MES ANTERIOR", [] { return DefServicosMesAnterior(Relogio::Hoje()); });
}
// The services and agreement searches take their text from ModGloboVar::PesquisaRelatorio instead
// of the prompt field.
void RelServicosPorData() {
  Roda("RelServicosPorData", "LISTA SERVIÇOS POR DATA",
       [] { return DefServicosPorData(ModGloboVar::PesquisaRelatorio); });
}
void RelServicosPorPlaca() {
  Roda("RelServicosPorPlaca", "LISTA SERVIÇOS POR PLACA",
       [] { return DefServicosPorPlaca(ModGloboVar::PesquisaRelatorio); });
}
void RelConveniosMesAnterior() {
  Roda("RelConveniosMesAnterior", "MOVIMENTO CONVENIOS MES",
       [] { return DefConveniosMesAnterior(Relogio::Hoje()); });
}
void RelConvenioPorEmpresa() {
  Roda("RelConvenioPorEmpresa", "MOVIMENTO CONVENIOS POR EMPRESA",
       [] { return DefConvenioPorEmpresa(ModGloboVar::PesquisaRelatorio); });
}
void RelDespesasMesAnterior() {
  Roda("RelDespesasMesAnterior", "DESPESA DO MES ANTERIOR", [] { return DefDespesasMesAnterior(Relogio::Hoje()); });
}
}  // namespace ModRelatorios
