-- Order printouts: company 2 imposes the print model 'B' (one order a page, with taxes).
UPDATE QUARN_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 2;
