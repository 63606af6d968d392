SELECT i.expedido, i.quantidade_expedido, i.quantidade_peso, COUNT(l.id_item_pedido_lote) lotes
  FROM QUARN_VEN.item_pedido i LEFT JOIN QUARN_VEN.item_pedido_lote l
    ON l.sequencial_item_pedido = i.sequencial_item_pedido
 WHERE i.sequencial_item_pedido = :item
 GROUP BY i.expedido, i.quantidade_expedido, i.quantidade_peso
