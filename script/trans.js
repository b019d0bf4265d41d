function trans(content){
	var con=content;
	var str='';
	var s,p;
	for(var i=0;i<con.length;i++){
		if(con.charCodeAt(i)>=19968&&con.charCodeAt(i)<=40869&&(p=pydic.indexOf(con.charAt(i)))!=-1){
			s=1;
			while(pydic.charAt(p+s)!=","){
				str+=pydic.charAt(p+s);
				s++;
			}
			str+=" ";
		}
		else{
			str+=con.charAt(i);
		}
	}
	return str;
}
