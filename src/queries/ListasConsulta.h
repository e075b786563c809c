#pragma once
// The fourteen lists of the query screen, each a plain description: the
// selection with its bound values, the grid's columns (heading, width in
// twips, alignment, how a cell is written), the label under the grid and the
// texts of its error trap. One grid filler (frmConsulta) runs any of them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

#include "Banco.h"
#include "ConectaADO.h"
#include "Moeda.h"

namespace ListasConsulta {
// How a stored value is written into a cell; an empty value always gives an
// empty cell.
enum class Formato {
  Texto,          // as stored: texts as they are, numbers as plain digits
  DataHora,       // short date, a blank and hh:mm:ss; the date alone at midnight
  Data,           // "dd/mm/yyyy"
  MoedaRegional,  // "R$ 1.234,56", "-R$ 12,50"
  MoedaPadrao,    // "R$ 1.234,56", "- R$ 12,50", "R$ ,50"
  Codigo5,        // at least five digits, zeros on the left
};
QString Texto(const QVariant& bruto, Formato f);

// Grid alignments: 1 left, centred vertically; 2 left, at the bottom; 3
// centred, at the top. 0: the list does not set it (the column keeps the one
// it had).
struct Coluna {
  QString titulo;
  int largura = 0;  // twips
  int alinhamento = 0;
  Formato formato = Formato::Texto;
};

enum class Rotulo { Nenhum, Total, Contagem };

struct Lista {
  QString nome;  // the list procedure, for the log
  std::vector<Coluna> colunas;
  QString sql;  // selects the columns' values, in the columns' order
  Params parametros;
  int colunaSomada = -1;  // the column whose values make the total
  Rotulo rotulo = Rotulo::Nenhum;
  QString textoRotulo;   // before the total, or after the count
  QString origem;        // origin of the error record
  QString contexto;      // message text before the error's description
  QString avisoVazio;    // box shown when the list finds nothing (empty: none)
  bool imprime = false;  // the print button is shown when something is listed
};

// The label under the grid once the list is complete.
QString TextoRotulo(const Lista& l, int quantidade, Moeda total);

// Yard lists: open stays in order of entry.
Lista ListaCarro();
Lista AvulsosPatio();
Lista MensalistasPatio();

// Movement lists, ten columns (PERMANENCIA 1500 twips; 1400 in the empty
// grid shown when a search selection is chosen).
std::vector<Coluna> ColunasMovimento(int larguraPermanencia = 1500);
Lista MovtoGeral(const QDateTime& agora);      // entered in the last 30 times 24 hours
Lista ListarPorPlaca(const QString& padrao);   // plate matching the typed pattern
Lista ListarPorData(const QDate& dia);         // entered from 00:00 of the day on
Lista ListarPorCor(const QString& inicio);     // colour beginning with the text, newest first

// Cash-period lists.
Lista HistoricoCaixa(const QDateTime& agora);     // closed in the last 30 times 24 hours
Lista CaixaUltimos5Dias(const QDateTime& agora);  // opened in the last 5 times 24 hours
Lista CaixaHoje(const QDate& hoje);               // opened today
Lista FaturamentoAvulsos(int mes);                // opened in the month, any year

// Overdue fees and monthly revenue.
Lista MensalidadesAtraso(const QDateTime& agora);
Lista FaturamentoMensalistas(int mes);
Lista FaturamentoServicos(int mes);

// A batch of a list's rows as the database gave them, row after row with one
// cell per column: numbers as numbers, texts as their UTF-8 bytes in one
// buffer of the batch. A cell becomes a QVariant, and a text a QString, only
// when it is looked at (the grid shows a screen of a list of thousands).
class Lote {
 public:
  int Linhas() const { return colunas_ > 0 ? static_cast<int>(celulas_.size()) / colunas_ : 0; }
  int Colunas() const { return colunas_; }
  QVariant Valor(int linha, int coluna) const;
  bool Vazio() const { return celulas_.empty(); }
  void Limpa() {
    celulas_.clear();
    textos_.clear();
  }

 private:
  friend class Leitor;
  enum class Tipo : unsigned char { Nulo, Inteiro, Real, Texto };
  struct Celula {
    Tipo tipo = Tipo::Nulo;
    int tamanho = 0;  // of a text
    union {
      qint64 inteiro = 0;  // a number, or where a text begins in textos_
      double real;
    };
  };
  int colunas_ = 0;
  std::vector<Celula> celulas_;
  QByteArray textos_;
};

// One read transaction around a list read a batch at a time: every batch
// reads the same snapshot of the file, and the snapshot is let go however the
// list ends (its last row, "&Parar", abandoned, an error, the connection
// closing). A deferred BEGIN: it takes no lock until the first read and never
// the write lock. A list started while another still reads on the same
// connection (a selection made during a long list) ends the older one first;
// inside a transaction that is not a list's, it joins it.
class LeituraConsistente {
 public:
  explicit LeituraConsistente(ConexaoBD& c);
  ~LeituraConsistente();
  LeituraConsistente(const LeituraConsistente&) = delete;
  LeituraConsistente& operator=(const LeituraConsistente&) = delete;

 private:
  void Encerra();
  ConexaoBD& c_;
  bool aberta_ = false;
};

// Reads the rows of a list a batch at a time through a statement of its own,
// summing the total as it goes. The statement reads one snapshot of the
// database from the first batch to the last. It is registered with its
// connection: closing the connection lets go of the statement, and the
// reader then counts as let go (Solto) with the rows read so far.
class Leitor {
 public:
  Leitor(ConexaoBD& c, const Lista& l);
  ~Leitor();
  Leitor(const Leitor&) = delete;
  Leitor& operator=(const Leitor&) = delete;
  // Appends up to n rows to destino; false once the last row has been read
  // (or the reader was let go).
  bool Le(int n, Lote& destino);
  bool Fim() const { return fim_; }
  bool Solto() const { return solto_; }
  Moeda Total() const { return total_; }
  int Quantidade() const { return quantidade_; }

 private:
  void Solta();
  ConexaoBD& c_;
  sqlite3_stmt* s_ = nullptr;
  int colunaSomada_;
  Moeda total_;
  int quantidade_ = 0;
  bool fim_ = false;
  bool solto_ = false;
};
}  // namespace ListasConsulta
