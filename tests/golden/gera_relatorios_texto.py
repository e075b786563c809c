#!/usr/bin/env python3
# Writes the expected text-report files (Latin-1, CR LF) for the report tests.
# Every value below is typed by hand as it must appear in the file; the only
# rule applied here is the placing of an item at its column: blanks up to the
# column, or a new line when the line already reaches it.
import os
import sys

sys.dont_write_bytecode = True
from colunas import coloca  # noqa: E402

AQUI = os.path.dirname(os.path.abspath(__file__))


def relatorio(nome, emp, data, titulo, total, cab, linhas, tot, extra=False):
    out = coloca([(emp[0], emp[1])]) + [""]
    out += coloca([(data, "EMISSÃO : 14/12/2026")]) + [""]
    out += coloca([(titulo[0], titulo[1])]) + [""]
    out += coloca(cab) + [""]
    if extra:
        out += [""]
    for l in linhas:
        out += coloca(l)
    out += [""] + coloca([(total, "Total : " + tot)])
    with open(os.path.join(AQUI, nome), "wb") as f:
        f.write("".join(l + "\r\n" for l in out).encode("latin-1"))


EMPRESA = "ESTACIONAMENTO CANTILUZ LTDA"

CAB_CLI = [(5, "CLIENTE"), (35, "FONE"), (45, "PLACA"), (55, "DATAVENCTO"), (70, "PAGO"), (80, "VALOR")]
relatorio("rel_mensalistas_naopagos.txt", (40, EMPRESA), 40, (30, "LISTA DOS MENSALISTAS CANTILUZ A RECEBER"),
          70, CAB_CLI, [
              [(5, "JOSÉ DA SILVA PEREIRA SANTOS X"), (35, "3333-4444"), (45, "ABC1234"), (55, "10/12/2026"),
               (70, "NÃO"), (80, "R$ 150,00")],
              [(5, "MARIA APARECIDA DE SOUZA CONCE"), (35, ""), (45, "XYZ9876"), (55, "05/11/2026"),
               (70, "NÃO"), (80, "R$ 1.234,50")],
              [(5, "ANA"), (35, ""), (45, ""), (55, ""), (70, "NÃO"), (80, "")],
          ], "R$ 1.384,50")
relatorio("rel_mensalistas_pagossim.txt", (40, EMPRESA), 40, (35, "LISTA DOS MENSALISTAS CANTILUZ EM DIA. "),
          70, CAB_CLI, [
              [(5, "PEDRO ÁLVARES"), (35, "9999-0000"), (45, "PAG0001"), (55, "20/12/2026"), (70, "SIM"),
               (80, "R$ 99,90")],
          ], "R$ 99,90")

CAB_CX = [(5, "OPERADOR"), (25, "ABERTURA"), (50, "FECHAMENTO"), (75, "MOVIMENTO")]
relatorio("rel_caixa_mes.txt", (30, EMPRESA), 30, (30, "MOVIMENTO DO CAIXA DO MES 11"), 65, CAB_CX, [
    [(5, "JOAO"), (25, "20/11/2025 07:00:00"), (50, "21/11/2025"), (75, "-R$ 12,50")],
    [(5, ""), (25, "31/10/2026 22:00:00"), (50, "01/11/2026 06:00:00"), (75, "")],
    [(5, "ADMIN"), (25, "03/11/2026 08:00:00"), (50, "03/11/2026 18:30:15"), (75, "R$ 523,40")],
], "R$ 510,90", extra=True)

CAB_DESP = [(5, "CODIGO"), (25, "DATA"), (40, "DESCRIÇÃO"), (70, "VALOR")]
relatorio("rel_despesas.txt", (30, EMPRESA), 35, (30, "RELAÇÃO DAS DESPESAS DO MES 11"), 60, CAB_DESP, [
    [(5, " 12 "), (25, "28/11/2025"), (40, "CONSERTO DO PORTÃO ELETRÔNICO GARAG"), (70, "R$ 1.200,00")],
    [(5, " 7 "), (25, "05/11/2026"), (40, "MATERIAL DE LIMPEZA"), (70, "R$ 45,90")],
    [(5, ""), (25, "30/11/2026"), (40, ""), (70, "")],
], "R$ 1.245,90", extra=True)

CAB_SERV = [(1, "DATA"), (12, "TICKET"), (20, "PEDIDO"), (30, "PLACA"), (40, "COD."), (50, "SERVIÇOS"),
            (75, "VALOR")]
relatorio("rel_servicos.txt", (40, EMPRESA), 40, (35, "MOVIMENTO DE SERVIÇOS DO MES 11"), 65, CAB_SERV, [
    [(1, "02/11/2025"), (12, " 1002 "), (20, " 120 "), (30, "AAA1111"), (40, " 1 "), (50, "DUCHA"),
     (75, "R$ 15,00")],
    [(1, "10/11/2026"), (12, " 15 "), (20, " 3 "), (30, "BBB2222"), (40, " 4 "),
     (50, "LAVAGEM COMPLETA COM CERA E ASPIRAÇÃO"), (75, "R$ 80,00")],
    [(1, "12/11/2026 14:30:00"), (12, " 16 "), (20, " 4 "), (30, "BBB2222"), (40, " 2 "), (50, "CERA"),
     (75, "R$ 25,00")],
], "R$ 120,00")

CAB_MENS = [(1, "DATA"), (12, "COD"), (20, "NOME"), (40, "PLACA"), (50, "MENSAL"), (65, "SERVIÇOS"), (80, "VALOR")]
relatorio("rel_mensalistas_mes.txt", (40, EMPRESA), 40, (35, "MOVIMENTO DE MENSALISTAS DO MES 11"), 70, CAB_MENS, [
    [(1, "15/11/2025"), (12, " 7 "), (20, "ANA"), (40, "AAA0001"), (50, "R$ 200,00"), (65, ""),
     (80, "R$ 200,00")],
    [(1, "05/11/2026"), (12, " 42 "), (20, "CARLOS EDUARDO DE "), (40, "CCC3333"), (50, "R$ 150,00"),
     (65, "R$ 30,00"), (80, "R$ 180,00")],
    [(1, "06/11/2026"), (12, " 42 "), (20, "CARLOS EDUARDO DE "), (40, "CCC3333"), (50, "-R$ 150,00"),
     (65, "R$ 0,00"), (80, "-R$ 150,00")],
], "R$ 230,00")

# The empty reports: two empty lines between headings and total, three in
# the cash and expense reports.
relatorio("rel_caixa_mes_vazio.txt", (30, EMPRESA), 30, (30, "MOVIMENTO DO CAIXA DO MES 11"), 65, CAB_CX, [],
          "R$ 0,00", extra=True)
relatorio("rel_despesas_vazio.txt", (30, EMPRESA), 35, (30, "RELAÇÃO DAS DESPESAS DO MES 11"), 60, CAB_DESP, [],
          "R$ 0,00", extra=True)
relatorio("rel_servicos_vazio.txt", (40, EMPRESA), 40, (35, "MOVIMENTO DE SERVIÇOS DO MES 11"), 65, CAB_SERV, [],
          "R$ 0,00")
relatorio("rel_mensalistas_mes_vazio.txt", (40, EMPRESA), 40, (35, "MOVIMENTO DE MENSALISTAS DO MES 11"), 70,
          CAB_MENS, [], "R$ 0,00")
relatorio("rel_mensalistas_naopagos_vazio.txt", (40, EMPRESA), 40,
          (30, "LISTA DOS MENSALISTAS CANTILUZ A RECEBER"), 70, CAB_CLI, [], "R$ 0,00")
relatorio("rel_mensalistas_pagossim_vazio.txt", (40, EMPRESA), 40,
          (35, "LISTA DOS MENSALISTAS CANTILUZ EM DIA. "), 70, CAB_CLI, [], "R$ 0,00")
